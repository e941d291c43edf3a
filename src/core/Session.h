#pragma once

#include "core/AppConfig.h"
#include "core/DataFolder.h"
#include "core/ServiceUrls.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

// What one run of a program knows: made in its main, handed by reference to
// the windows and commands that read it. Used on the user-interface thread only.
class Session : public QObject
{
    Q_OBJECT
public:
    // `programFolder`: the folder of the program's own executable.
    explicit Session(const QString &programFolder);

    // Absolute; every data path is built from it.
    const QString &programFolder() const { return m_data.path(); }
    // A file or folder below the program folder, given by its relative name.
    QString file(const QString &relative) const { return m_data.file(relative); }
    // The program folder as the data files' code takes it.
    DataFolder &data() { return m_data; }

    bool MainFormLoaded = false;
    bool SyncNeeded = false;
    bool RefreshOnActivate = false;
    bool MaximiseOnActivate = false;
    bool MinimiseOnActivate = false;

    AppConfigData AppConfig;

    SearchServiceUrls ServiceUrls;
    // Linkery, Vaultine, Purselo, Horalog: empty where not found.
    QStringList SuitePaths;

    QString DefaultBrowserPath;
    bool KnownBrowser = false;

    // The built-in browser window created last, while it is open; whether
    // one was ever created in this run is what the exit asks.
    QPointer<QObject> CurrentBrowserWindow;
    bool BrowserWindowCreated = false;
    // The browser frame while it is open.
    QPointer<QWidget> Frame;
    // The program is ending after a failure that allows no more writes.
    bool EndingNow = false;

signals:
    // A window hands control back to the main window.
    void mainWindowWanted();

private:
    DataFolder m_data;
};

// The program's title: the application name of its own settings.
inline const QString ProgramTitle = QStringLiteral("Lumbrook Web Search");
// The main window's caption, which is also what the single-instance check looks for.
inline const QString MainWindowCaption = QStringLiteral("Lumbrook Software - Web Search");
