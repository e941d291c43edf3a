/*
 * Brings a sibling program's window forward, or starts the program when no window has its title.
 * Keys for a freshly started program cannot go out at once, so its title and keys are stored and a
 * timer repeats the look until the window appears or the time is up.
 */
#include "LauncherCommand.h"

#include "core/Session.h"
#include "commands/launcher/SuiteLauncher.h"
#include "platform/MessageBox.h"
#include "platform/X11Windows.h"

#include <QFileInfo>
#include <QProcess>

LauncherCommand::LauncherCommand(Session &session) : m_session(session)
{
    m_poll.setInterval(50);
    QObject::connect(&m_poll, &QTimer::timeout, [this] { lookForWindow(); });
}

void LauncherCommand::loadPaths()
{
    m_session.SuitePaths = Suite::LoadSuitePaths(m_session.programFolder());
}

void LauncherCommand::pick(int entry)
{
    const QStringList &paths = m_session.SuitePaths;
    // While a path is missing, each pick looks again, so a sibling installed since the last pick
    // is found.
    if (paths.size() != 4 || paths.contains(QString()))
        loadPaths();
    if (entry < 1 || entry > 4)
        return;
    // Entries count from 1, the table and the paths from 0: entry 4 reads index 3.
    const Suite::Sibling &sibling = Suite::siblings()[size_t(entry - 1)];
    const QString path = m_session.SuitePaths.value(entry - 1);
    const std::string title = sibling.title.toStdString();

    if (const unsigned long running = x11FindWindow(title)) {
        // Its system menu, fifth entry: only into its own window.
        if (x11Activate(running))
            x11SendKeys(running, Suite::keySequences(QStringLiteral("% {DOWN 4}{ENTER}")));
        return;
    }
    // Started in its own folder, never through a shell: the path is a setting.
    const QFileInfo program(path);
    if (path.isEmpty() || !program.isFile() || !program.isExecutable()
        || !QProcess::startDetached(program.absoluteFilePath(), {}, program.absolutePath())) {
        MessageBox::show(Suite::notInstalledText(sibling),
                         QStringLiteral("Lumbrook Software - Program Not Available"),
                         MessageBox::Warning);
        return;
    }
    if (sibling.keysAfterStart.isEmpty())
        return;
    // The keys wait for its window; without one in time, nothing is sent.
    m_title = title;
    m_keys = sibling.keysAfterStart;
    m_waited.start();
    m_poll.start();
}

void LauncherCommand::lookForWindow()
{
    const unsigned long window = x11FindWindow(m_title);
    if (!window) {
        // With the default of 5000 ms and a look every 50 ms, about a hundred looks are made
        // before the wait ends.
        if (m_waited.elapsed() >= windowWaitMs)
            m_poll.stop();
        return;
    }
    // Stopped before the keys are sent, so that a later tick cannot send them twice.
    m_poll.stop();
    if (x11Activate(window))
        x11SendKeys(window, Suite::keySequences(m_keys));
}
