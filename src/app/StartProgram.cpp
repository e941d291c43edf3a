#include "StartProgram.h"

#include "app/dlgEula.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "platform/Modal.h"
#include "platform/X11Windows.h"
#include "search/Config.h"
#include "store/DataFolders.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>

namespace {
const char *const MainWindowCaption = "Lumbrook Software - Web Search";

bool anotherCopyIsRunning(QLockFile &lock)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")
        && x11WindowWithTitleExists(MainWindowCaption))
        return true;
    // Only a lock held by a living process counts.
    lock.setStaleLockTime(0);
    return !lock.tryLock(0);
}
} // namespace

StartProgram::StartProgram() = default;
StartProgram::~StartProgram() = default;

StartProgram::Outcome StartProgram::run()
{
    if (!QFileInfo::exists(DataFiles::TreeFile)) {
        dlgEula agreement;
        if (Modal::exec(agreement) != QDialog::Accepted)
            return Outcome::Declined;
    }

    m_lock = std::make_unique<QLockFile>(QString::fromLatin1(LockFileName));
    if (anotherCopyIsRunning(*m_lock)) {
        m_lock.reset();
        return Outcome::AlreadyRunning;
    }

    frmSplash splash;
    splash.show();
    splash.repaint();
    QElapsedTimer shown;
    shown.start();

    ReadConfig(DataFiles::ConfigFile);

    // Window messages go on while the splash waits out its minimum time.
    QElapsedTimer wait;
    wait.start();
    for (qint64 remaining = MinimumSplashMs; remaining > 0;
         remaining = MinimumSplashMs - wait.elapsed()) {
        QEventLoop loop;
        QTimer::singleShot(int(remaining), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }

    m_main = std::make_unique<frmMain>();
    m_main->Form_Load();
    splash.close();
    m_splashMs = shown.elapsed();
    m_main->show();
    return Outcome::Started;
}
