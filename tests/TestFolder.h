#pragma once

#include "core/Session.h"
// Tests of the data layer alone have no message boxes to record.
#if __has_include("platform/MessageBox.h")
#include "platform/MessageBox.h"
#define LUMBROOK_TEST_RECORDS_MESSAGES 1
#include <QWidget>
#endif

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// A temporary program folder with a session of its own, settings kept in a
// temporary folder of their own, and message boxes recorded. The folder is also
// made the working folder, so that tests can name files relative to it; the
// program itself never relies on that.
class TestFolder
{
public:
    TestFolder() : m_previous(QDir::currentPath()), m_outer(innermost())
    {
        QDir::setCurrent(m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        newSession();
        innermost() = this;
#ifdef LUMBROOK_TEST_RECORDS_MESSAGES
        MessageBox::startRecording();
#endif
    }
    ~TestFolder()
    {
#ifdef LUMBROOK_TEST_RECORDS_MESSAGES
        // The browser frame works on the session: it goes first.
        if (QWidget *frame = m_session->Frame) {
            frame->close();
            delete frame;
        }
#endif
        innermost() = m_outer;
        QDir::setCurrent(m_previous);
    }
    TestFolder(const TestFolder &) = delete;
    TestFolder &operator=(const TestFolder &) = delete;

    QString path() const { return m_dir.path(); }

    // The session of the innermost test folder, as a program's main makes one.
    static Session &session() { return *innermost()->m_session; }
    // A fresh session, as a restart of the program makes; nothing may still
    // hold the old one.
    void newSession() { m_session = std::make_unique<Session>(m_dir.path()); }
    static void restart() { innermost()->newSession(); }
    // The folder as the data files' code takes it: the session's.
    DataFolder &data() { return m_session->data(); }

    // Names relative to the innermost test folder, whatever the working folder.
    static QString at(const QString &name)
    {
        return QDir(innermost()->m_dir.path()).absoluteFilePath(name);
    }

    static void write(const QString &relative, const QByteArray &data)
    {
        const QString path = at(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(data);
    }

    static QByteArray read(const QString &relative)
    {
        QFile file(at(relative));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    static bool exists(const QString &relative) { return QFileInfo::exists(at(relative)); }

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
        return QDir(at(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

private:
    static TestFolder *&innermost()
    {
        static TestFolder *folder = nullptr;
        return folder;
    }

    QString m_previous;
    TestFolder *m_outer;
    QTemporaryDir m_dir;
    QTemporaryDir m_settings;
    std::unique_ptr<Session> m_session;
};

// Runs the rest of a scope as "nobody" when the tests run as root, since
// permissions do not stop root.
class AsOrdinaryUser
{
public:
    AsOrdinaryUser()
    {
        if (geteuid() == 0)
            m_wasRoot = setegid(65534) == 0 && seteuid(65534) == 0;
    }
    ~AsOrdinaryUser()
    {
        if (m_wasRoot) {
            seteuid(0);
            setegid(0);
        }
    }
    AsOrdinaryUser(const AsOrdinaryUser &) = delete;
    AsOrdinaryUser &operator=(const AsOrdinaryUser &) = delete;

private:
    bool m_wasRoot = false;
};

// Makes a file of the program folder unreadable while it lives.
class UnreadableFile
{
public:
    UnreadableFile(const TestFolder &folder, const QString &relative) : m_path(relative)
    {
        chmod(QFile::encodeName(relative).constData(), 0);
        for (const QString &dir : {folder.path(), QFileInfo(relative).absolutePath()})
            chmod(QFile::encodeName(dir).constData(), 0777);
        m_user.emplace();
    }
    ~UnreadableFile()
    {
        m_user.reset();
        chmod(QFile::encodeName(m_path).constData(), 0644);
    }

private:
    QString m_path;
    std::optional<AsOrdinaryUser> m_user;
};

// Lets no file grow past `bytes` while it lives, as a full disk would: a
// write past the limit fails with an error instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    sighandler_t m_oldHandler = SIG_DFL;
};

// Makes the program folder read-only, and its user an ordinary one, while it lives.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const TestFolder &folder) : m_path(QFile::encodeName(folder.path()))
    {
        chmod(m_path.constData(), 0555);
        m_user.emplace();
    }
    ~ReadOnlyFolder()
    {
        m_user.reset();
        chmod(m_path.constData(), 0755);
    }

private:
    QByteArray m_path;
    std::optional<AsOrdinaryUser> m_user;
};
