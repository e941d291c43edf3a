#pragma once

#include "core/AppConfig.h"

#include <QPointer>
#include <QString>

class QObject;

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

    QString DefaultBrowserPath;
    bool KnownBrowser = false;

    // The built-in browser window created last.
    QPointer<QObject> CurrentBrowserWindow;
};

ProcessState &Process();

// The program's title: the application name of its own settings.
inline const QString ProgramTitle = QStringLiteral("Lumbrook Web Search");
// The main window's caption, which is also what the single-instance check looks for.
inline const QString MainWindowCaption = QStringLiteral("Lumbrook Software - Web Search");
