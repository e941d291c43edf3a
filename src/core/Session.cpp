#include "Session.h"

#include <QDir>

Session::Session(const QString &programFolder)
    : m_programFolder(QDir::cleanPath(QDir(programFolder).absolutePath()))
{
}
