#pragma once

#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;

// The main window's menu bar and toolbar, built from one table of commands:
// name, caption, shortcut; and for the toolbar, caption, key and tool tip. The
// Categories and Web Searches menus are also the context menus of the tree and
// the list. A command is enabled once something carries it out; until then it
// stays greyed.
struct MainMenus
{
    MainMenus(QMenuBar &bar, QToolBar &toolbar);

    // The menu command of that name, or null.
    QAction *action(const QString &name) const;
    // The toolbar button of that key ("c1", "a1", "orb2", "settings", "details", "Help").
    QAction *button(const QString &key) const;

    QMenu *mnuFile, *mnuEdit, *mnuCategories, *mnuWebSites, *mnuTools, *mnuHelp;
    QAction *mBrowser, *mnuFileClose, *mnuBookmarksExport, *mnuBookmarksImport;
    QAction *mnuAddCat, *mnuRenameCat, *mnuDelCat, *mnuCatNote;
    QAction *mnuAddWeb, *mnuEditWeb, *mnuDelWeb, *mnuWebNote, *mBrowser2;
    QAction *mnuOptions, *mnuExport2, *mnuImport, *mnuExport, *mnuBrowserToolbar;
    QAction *mnuHelpContents, *mnuHelpAbout;

private:
    QMenuBar &m_bar;
    QToolBar &m_toolbar;
};

// The key guide of the status bar.
inline const QString StatusKeyGuide = QStringLiteral(
    "      F3 = New Category        F4 = New Search         F7 = Category Notes        "
    "F9 = Search Notes         F12 = Launch Browser");
