#pragma once

#include "core/AppConfig.h"
#include "core/ServiceUrls.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

// Values that the whole process shares. All are read and written on the
// user-interface thread only.
struct ProcessState
{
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

    // The main window, for the windows that hand control back to it.
    QPointer<QWidget> MainWindow;
    // The built-in browser window created last, while it is open; whether
    // one was ever created in this run is what the exit asks.
    QPointer<QObject> CurrentBrowserWindow;
    bool BrowserWindowCreated = false;
    // The program is ending after a failure that allows no more writes.
    bool EndingNow = false;
};

ProcessState &Process();

// The program's title: the application name of its own settings.
inline const QString ProgramTitle = QStringLiteral("Lumbrook Web Search");
// The main window's caption, which is also what the single-instance check looks for.
inline const QString MainWindowCaption = QStringLiteral("Lumbrook Software - Web Search");
