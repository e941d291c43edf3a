#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTimer>

class Session;

// Starts the sibling program of a launcher entry (1 to 4), or brings its
// window forward when it runs already.
class LauncherCommand
{
public:
    explicit LauncherCommand(Session &session);

    void pick(int entry);
    // Fills the session's sibling paths.
    void loadPaths();

    // How long a freshly started sibling gets to show its window.
    int windowWaitMs = 5000;
    // Whether keys still wait for a started sibling's window.
    bool waiting() const { return m_poll.isActive(); }

private:
    // One look for the started sibling's window; the keys go once it is there.
    void lookForWindow();

    Session &m_session;
    // The wait runs on a timer: the window stays usable, and the wait ends
    // with this command, when the main window closes.
    QTimer m_poll;
    QElapsedTimer m_waited;
    std::string m_title;
    QString m_keys;
};
