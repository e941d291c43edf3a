#include "StartProgram.h"

#include "app/RunningCopy.h"
#include "app/dlgEula.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "core/Session.h"
#include "commands/StoreMessages.h"
#include "commands/launcher/SuiteLauncher.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/X11Windows.h"
#include "store/Config.h"
#include "browser/ServiceAddress.h"
#include "store/DataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSysInfo>
#include <QTimer>

#include <cerrno>
#include <csignal>

namespace {

// A running process of the program named in a lock file, on this machine.
bool isRunningCopy(qint64 pid, const QString &host, const QString &application)
{
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true; // cannot be checked from here
    if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno != EPERM))
        return false;
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    return exe.isEmpty() || QFileInfo(exe).fileName() == application;
}

// Only a lock whose owner is a running copy of this program counts. A lock
// file whose owner cannot be read (empty, garbage, a folder) is stale, and so
// is one left by a process that has died; age plays no part.
bool heldByARunningCopy(QLockFile &lock)
{
    qint64 pid = 0;
    QString host, application;
    return lock.error() == QLockFile::LockFailedError
           && lock.getLockInfo(&pid, &host, &application)
           && isRunningCopy(pid, host, application);
}

void removeStaleLock(QLockFile &lock, const QString &path)
{
    if (QFileInfo(path).isDir())
        QDir().rmdir(path);
    else
        lock.removeStaleLockFile();
}

} // namespace

bool StartProgram::anotherCopyIsRunning()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")
        && x11WindowWithTitleExists(MainWindowCaption.toStdString()))
        return true;

    const QString path = m_session.file(QString::fromLatin1(LockFileName));
    m_lock = std::make_unique<QLockFile>(path);
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return false;
    if (heldByARunningCopy(*m_lock)) {
        m_lock.reset();
        return true;
    }
    if (m_lock->error() == QLockFile::LockFailedError) {
        removeStaleLock(*m_lock, path);
        if (m_lock->tryLock(0))
            return false;
        if (heldByARunningCopy(*m_lock)) {
            m_lock.reset();
            return true;
        }
    }
    // A folder that cannot be written to, for one: the start goes on without
    // the lock, and each write that fails later says so.
    m_lock.reset();
    return false;
}

StartProgram::StartProgram(Session &session) : m_session(session) {}
StartProgram::~StartProgram() = default;

StartProgram::Outcome StartProgram::run()
{
    if (!QFileInfo::exists(m_session.file(DataFiles::TreeFile))) {
        dlgEula agreement;
        if (Modal::exec(agreement) != QDialog::Accepted)
            return Outcome::Declined;
    }

    if (anotherCopyIsRunning()) {
        // The running copy's window comes forward; this copy writes nothing.
        RunningCopy::askToComeForward(m_session.programFolder());
        return Outcome::AlreadyRunning;
    }

    frmSplash splash;
    splash.show();
    splash.repaint();
    QElapsedTimer shown;
    shown.start();

    StoreResult read;
    m_session.AppConfig = ReadConfig(m_session.data(), read);
    showProblems(read);
    Suite::SaveSuitePath(QCoreApplication::applicationFilePath());
    m_session.SuitePaths = Suite::LoadSuitePaths(m_session.programFolder());
    // An engine of the settings that cannot be used is named, not dropped in silence.
    const QStringList refused = SetSearchServiceUrls(m_session);
    if (!refused.isEmpty())
        MessageBox::show(QStringLiteral("These search engines in the settings are not used: each "
                                        "needs a name and an http or https address with "
                                        "{searchTerms} where the keywords go.\n\n")
                             + refused.join(u'\n'),
                         QStringLiteral("Search engines"), MessageBox::Warning);

    // Window messages go on while the splash waits out its minimum time.
    QElapsedTimer wait;
    wait.start();
    for (qint64 remaining = MinimumSplashMs; remaining > 0;
         remaining = MinimumSplashMs - wait.elapsed()) {
        QEventLoop loop;
        QTimer::singleShot(int(remaining), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }

    m_main = std::make_unique<frmMain>(m_session);
    m_main->Form_Load();
    splash.close();
    m_splashMs = shown.elapsed();
    m_main->show();
    if (holdsLock()) {
        m_runningCopy = std::make_unique<RunningCopy>(m_session.programFolder());
        QObject::connect(m_runningCopy.get(), &RunningCopy::comeForward, &m_session,
                         &Session::mainWindowWanted);
        m_runningCopy->listen();
    }
    return Outcome::Started;
}
