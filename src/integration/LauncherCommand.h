#pragma once

#include <QString>
#include <QStringList>

// Starts the sibling program of a launcher entry (1 to 4), or brings its
// window forward when it runs already.
class LauncherCommand
{
public:
    explicit LauncherCommand(QString programFolder) : m_folder(std::move(programFolder)) {}

    void pick(int entry);
    // Fills the process's sibling paths.
    void loadPaths();

    // How long a freshly started sibling gets to show its window.
    int windowWaitMs = 5000;

private:
    QString m_folder;
};
