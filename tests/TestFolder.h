#pragma once

#include "core/ProcessState.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

// A temporary program folder made the working folder, settings kept in a
// temporary folder of their own, fresh process state, and message boxes recorded.
class TestFolder
{
public:
    TestFolder() : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Process() = ProcessState();
        MessageBox::startRecording();
    }
    ~TestFolder() { QDir::setCurrent(m_previous); }

    QString path() const { return m_dir.path(); }

    static void write(const QString &relative, const QByteArray &data)
    {
        const QString folder = QFileInfo(relative).path();
        if (folder != QLatin1String("."))
            QDir().mkpath(folder);
        QFile file(relative);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(data);
    }

    static QByteArray read(const QString &relative)
    {
        QFile file(relative);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    static bool exists(const QString &relative) { return QFileInfo::exists(relative); }

    // Every file and folder below the program folder, with the contents of files.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> all;
        QDirIterator it(m_dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString full = it.next();
            const QString rel = QDir(m_dir.path()).relativeFilePath(full);
            all.insert(rel, QFileInfo(full).isFile() ? read(full) : QByteArray("<dir>"));
        }
        return all;
    }

    static QStringList files(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

private:
    QString m_previous;
    QTemporaryDir m_dir;
    QTemporaryDir m_settings;
};

// Makes a file of the program folder unreadable while it lives. Permissions do
// not stop root, so a root run works as "nobody" for that time.
class UnreadableFile
{
public:
    UnreadableFile(const TestFolder &folder, const QString &relative) : m_path(relative)
    {
        chmod(QFile::encodeName(relative).constData(), 0);
        if (geteuid() == 0) {
            for (const QString &dir : {folder.path(), QFileInfo(relative).absolutePath()})
                chmod(QFile::encodeName(dir).constData(), 0777);
            m_wasRoot = setegid(65534) == 0 && seteuid(65534) == 0;
        }
    }
    ~UnreadableFile()
    {
        if (m_wasRoot) {
            seteuid(0);
            setegid(0);
        }
        chmod(QFile::encodeName(m_path).constData(), 0644);
    }

private:
    QString m_path;
    bool m_wasRoot = false;
};
