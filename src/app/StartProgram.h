#pragma once

#include <QLockFile>

#include <memory>

class RunningCopy;
class Session;
class frmMain;

// The way from process start to the visible main window.
class StartProgram
{
public:
    enum class Outcome { Declined, AlreadyRunning, Started };

    explicit StartProgram(Session &session);
    ~StartProgram();

    Outcome run();

    frmMain *mainWindow() const { return m_main.get(); }
    // How long the splash was up, on a monotonic clock.
    qint64 splashMilliseconds() const { return m_splashMs; }

    static constexpr int MinimumSplashMs = 750;
    static inline const char *const LockFileName = "LumbrookSearch.lock";

    // Whether the lock is held by this start (none where the folder is read-only).
    bool holdsLock() const { return m_lock != nullptr; }

private:
    bool anotherCopyIsRunning();

    Session &m_session;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<RunningCopy> m_runningCopy;
    qint64 m_splashMs = 0;
};
