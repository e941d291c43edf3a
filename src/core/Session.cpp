/*
 * Fixes the program folder as a clean absolute path, so a later change of working directory cannot
 * shift it.
 */
#include "Session.h"

#include <QDir>

Session::Session(const QString &programFolder)
    : m_data(QDir::cleanPath(QDir(programFolder).absolutePath()))
{
}
