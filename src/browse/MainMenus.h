#pragma once

#include <QString>

class QAction;
class QMenu;
class QMenuBar;

// The main window's menu bar: every command with its name, caption and
// shortcut. The Categories and Web Searches menus are also the context menus
// of the tree and the list. A command is enabled once something carries it
// out; until then it stays greyed.
struct MainMenus
{
    explicit MainMenus(QMenuBar &bar);

    QMenu *mnuFile, *mnuCategories, *mnuWebSites, *mnuTools, *mnuHelp;
    QAction *mBrowser, *mnuFileClose;
    QAction *mnuAddCat, *mnuRenameCat, *mnuDelCat, *mnuCatNote;
    QAction *mnuAddWeb, *mnuEditWeb, *mnuDelWeb, *mnuWebNote, *mBrowser2;
    QAction *mnuOptions, *mnuExport2, *mnuImport, *mnuExport, *mnuBrowserToolbar;
    QAction *mnuHelpContents, *mnuHelpAbout;
};
