#include "MainMenus.h"

#include <QMenuBar>

namespace {
QMenu *menu(QMenuBar &bar, const char *name, const QString &caption)
{
    QMenu *m = bar.addMenu(caption);
    m->setObjectName(QLatin1String(name));
    return m;
}

QAction *item(QMenu *menu, const char *name, const QString &caption,
              const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    action->setEnabled(false);
    return action;
}

void separator(QMenu *menu, const char *name)
{
    menu->addSeparator()->setObjectName(QLatin1String(name));
}
} // namespace

MainMenus::MainMenus(QMenuBar &bar)
{
    mnuFile = menu(bar, "mnuFile", QStringLiteral("&File"));
    mBrowser = item(mnuFile, "mBrowser", QStringLiteral("&Perform a Web Search"), Qt::Key_F12);
    separator(mnuFile, "sep5");
    mnuFileClose = item(mnuFile, "mnuFileClose", QStringLiteral("E&xit"));

    mnuCategories = menu(bar, "mnuCategories", QStringLiteral("&Categories"));
    mnuAddCat = item(mnuCategories, "mnuAddCat", QStringLiteral("&Create a new Category"), Qt::Key_F3);
    mnuRenameCat = item(mnuCategories, "mnuRenameCat", QStringLiteral("&Rename a Category"));
    mnuDelCat = item(mnuCategories, "mnuDelCat", QStringLiteral("&Delete a Category"));
    separator(mnuCategories, "sep1");
    mnuCatNote = item(mnuCategories, "mnuCatNote", QStringLiteral("Category &Notes"), Qt::Key_F7);

    mnuWebSites = menu(bar, "mnuWebSites", QStringLiteral("&Web Searches"));
    mnuAddWeb = item(mnuWebSites, "mnuAddWeb", QStringLiteral("&Add a new Search"), Qt::Key_F4);
    mnuEditWeb = item(mnuWebSites, "mnuEditWeb", QStringLiteral("&Modify a Search"));
    mnuDelWeb = item(mnuWebSites, "mnuDelWeb", QStringLiteral("&Delete a Search"));
    separator(mnuWebSites, "sep3");
    mnuWebNote = item(mnuWebSites, "mnuWebNote", QStringLiteral("Search &Notes"), Qt::Key_F9);
    separator(mnuWebSites, "sep7");
    mBrowser2 = item(mnuWebSites, "mBrowser2", QStringLiteral("&Perform a Web Search"));

    mnuTools = menu(bar, "mnuTools", QStringLiteral("&Tools"));
    mnuOptions = item(mnuTools, "mnuOptions", QStringLiteral("&Settings"));
    separator(mnuTools, "sep4");
    mnuExport2 = item(mnuTools, "mnuExport2", QStringLiteral("&Export to Lumbrook transfer file"));
    mnuImport = item(mnuTools, "mnuImport", QStringLiteral("&Import from Lumbrook transfer file"));
    separator(mnuTools, "sep0");
    mnuExport = item(mnuTools, "mnuExport", QStringLiteral("Export to &HTML web page"));
    separator(mnuTools, "sep6");
    mnuBrowserToolbar =
        item(mnuTools, "mnuBrowserToolbar", QStringLiteral("&Add Category to IE Browser"));

    mnuHelp = menu(bar, "mnuHelp", QStringLiteral("&Help"));
    mnuHelpContents = item(mnuHelp, "mnuHelpContents", QStringLiteral("&Contents"));
    separator(mnuHelp, "sep2");
    mnuHelpAbout = item(mnuHelp, "mnuHelpAbout", QStringLiteral("&About "));
}
