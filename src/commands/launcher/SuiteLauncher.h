#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The four sibling programs of the suite that the launcher list starts or
// brings forward, found by their files beside this program or by the paths
// they stored themselves.
namespace Suite {
inline const QString SettingsApplication = QStringLiteral("Lumbrook Software");
inline const QString SettingsSection = QStringLiteral("Settings");

struct Sibling
{
    QString entry;       // the launcher list's text
    QString title;       // its main window's exact title
    QString fileName;    // its executable in the program folder
    QString settingsKey; // where it stores its path
    QString keysAfterStart;
};
// Linkery, Vaultine, Purselo, Horalog: entries 1 to 4 of the list.
const std::vector<Sibling> &siblings();
QStringList launcherEntries();

// The four paths: those found in the program folder, and where one is
// missing, the one the settings hold.
QStringList choosePaths(const QStringList &inFolder, const QStringList &fromSettings);

// Key notation ("%", " ", "{DOWN 4}", "{ENTER}", "{TAB}", "+{TAB}") as the
// key sequences the X keyboard sends, one a key.
std::vector<std::string> keySequences(const QString &notation);

// "Please install THE LINKERY and run one time."
QString notInstalledText(const Sibling &sibling);

// Stores this program's own path for the others.
void SaveSuitePath(const QString &executable);
// The sibling paths, from the program folder and the settings.
QStringList LoadSuitePaths(const QString &programFolder);
} // namespace Suite
