/*
 * Builds the menu bar and the toolbar from constant tables and gives the rest of the program
 * access to their actions. The constructor first creates menus and buttons, with the table names
 * as object names, and then looks the menus and commands up by those names to fill the public
 * members. Later lookups go through action() for menu commands and button() for toolbar keys. The
 * names thus tie the tables together, and a name changed in one must be changed in the other.
 */
#include "MainMenus.h"

#include <QApplication>
#include <QIcon>
#include <QMenuBar>
#include <QPixmap>
#include <QStyle>
#include <QToolBar>

namespace {

struct MenuEntry
{
    const char *name;    // a menu, a command, or a separator ("sep...")
    const char *caption; // null for a separator
    // A Qt key code, or 0 for no shortcut.
    int shortcut;
};

// Each menu, then its items, in order.
const struct
{
    MenuEntry menu;
    std::initializer_list<MenuEntry> items;
} MenuTable[] = {
    {{"mnuFile", "&File", 0},
     {{"mBrowser", "&Perform a Web Search", Qt::Key_F12}, {"sep5", nullptr, 0},
      {"mnuBookmarksExport", "Export to &browser", 0},
      {"mnuBookmarksImport", "&Import from browser", 0}, {"sep8", nullptr, 0},
      {"mnuFileClose", "E&xit", 0}}},
    // Filled by the main window with the undo and redo of its history.
    {{"mnuEdit", "&Edit", 0}, {}},
    {{"mnuCategories", "&Categories", 0},
     {{"mnuAddCat", "&Create a new Category", Qt::Key_F3},
      {"mnuRenameCat", "&Rename a Category", 0},
      {"mnuDelCat", "&Delete a Category", 0},
      {"sep1", nullptr, 0},
      {"mnuCatNote", "Category &Notes", Qt::Key_F7}}},
    {{"mnuWebSites", "&Web Searches", 0},
     {{"mnuAddWeb", "&Add a new Search", Qt::Key_F4},
      {"mnuEditWeb", "&Modify a Search", 0},
      {"mnuDelWeb", "&Delete a Search", 0},
      {"sep3", nullptr, 0},
      {"mnuWebNote", "Search &Notes", Qt::Key_F9},
      {"sep7", nullptr, 0},
      {"mBrowser2", "&Perform a Web Search", 0}}},
    {{"mnuTools", "&Tools", 0},
     {{"mnuOptions", "&Settings", 0},
      {"sep4", nullptr, 0},
      {"mnuExport2", "&Export to Lumbrook transfer file", 0},
      {"mnuImport", "&Import from Lumbrook transfer file", 0},
      {"sep0", nullptr, 0},
      {"mnuExport", "Export to &HTML web page", 0},
      {"sep6", nullptr, 0},
      {"mnuBrowserToolbar", "&Add Category to IE Browser", 0}}},
    {{"mnuHelp", "&Help", 0},
     {{"mnuHelpContents", "&Contents", 0}, {"sep2", nullptr, 0}, {"mnuHelpAbout", "&About ", 0}}},
};

// The toolbar's buttons: caption and tool tip exactly as shown, blanks and all.
const struct
{
    const char *caption;
    // Kept as the action's data and compared by button() with regard to case: "Help" is found,
    // "help" is not.
    const char *key;
    const char *toolTip;
    QStyle::StandardPixmap image;
} ToolbarTable[] = {
    {"Category ", "c1", " Create a new category ", QStyle::SP_FileDialogNewFolder},
    {" New Search", "a1", " Add a new web search ", QStyle::SP_FileIcon},
    {"  Web  ", "orb2", " Execute a web search ", QStyle::SP_DriveNetIcon},
    {"Settings", "settings", " Customize settings ", QStyle::SP_FileDialogDetailedView},
    {"Preview", "details", " Toggle preview display ", QStyle::SP_FileDialogContentsView},
    {"Help", "Help", " View the program Help file ", QStyle::SP_DialogHelpButton},
};

// The commands that the window keeps at hand, by name.
const struct
{
    // A pointer to member lets one loop fill all these fields. A name that matches no action in
    // the menus leaves its field null.
    QAction *MainMenus::*member;
    const char *name;
} Commands[] = {
    {&MainMenus::mBrowser, "mBrowser"},
    {&MainMenus::mnuFileClose, "mnuFileClose"},
    {&MainMenus::mnuBookmarksExport, "mnuBookmarksExport"},
    {&MainMenus::mnuBookmarksImport, "mnuBookmarksImport"},
    {&MainMenus::mnuAddCat, "mnuAddCat"},
    {&MainMenus::mnuRenameCat, "mnuRenameCat"},
    {&MainMenus::mnuDelCat, "mnuDelCat"},
    {&MainMenus::mnuCatNote, "mnuCatNote"},
    {&MainMenus::mnuAddWeb, "mnuAddWeb"},
    {&MainMenus::mnuEditWeb, "mnuEditWeb"},
    {&MainMenus::mnuDelWeb, "mnuDelWeb"},
    {&MainMenus::mnuWebNote, "mnuWebNote"},
    {&MainMenus::mBrowser2, "mBrowser2"},
    {&MainMenus::mnuOptions, "mnuOptions"},
    {&MainMenus::mnuExport2, "mnuExport2"},
    {&MainMenus::mnuImport, "mnuImport"},
    {&MainMenus::mnuExport, "mnuExport"},
    {&MainMenus::mnuBrowserToolbar, "mnuBrowserToolbar"},
    {&MainMenus::mnuHelpContents, "mnuHelpContents"},
    {&MainMenus::mnuHelpAbout, "mnuHelpAbout"},
};

// An icon drawn at the toolbar's size: a standard icon that has only a
// smaller picture would otherwise be drawn smaller than the others.
QIcon atSize(const QIcon &icon, const QSize &size)
{
    // Asks for the largest picture up to 256 pixels. For a toolbar of 24 x 24 one of 32 x 32
    // returns the icon untouched, while one of 16 x 12 is enlarged to 24 x 18, its proportions
    // kept. A null picture also returns the icon, as there is nothing to scale.
    const QPixmap largest = icon.pixmap(icon.actualSize(QSize(256, 256)));
    if (largest.isNull() || (largest.width() >= size.width() && largest.height() >= size.height()))
        return icon;
    QIcon scaled;
    scaled.addPixmap(largest.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return scaled;
}

} // namespace

MainMenus::MainMenus(QMenuBar &bar, QToolBar &toolbar) : m_bar(bar), m_toolbar(toolbar)
{
    for (const auto &entry : MenuTable) {
        QMenu *menu = bar.addMenu(QString::fromUtf8(entry.menu.caption));
        menu->setObjectName(QLatin1String(entry.menu.name));
        for (const MenuEntry &item : entry.items) {
            // The null caption alone makes a separator; the "sep..." name is not looked at.
            QAction *action = item.caption ? menu->addAction(QString::fromUtf8(item.caption))
                                           : menu->addSeparator();
            action->setObjectName(QLatin1String(item.name));
            if (item.shortcut)
                action->setShortcut(item.shortcut);
            // Commands start disabled, and so do their shortcuts, until other code enables them.
            // Separators and the menus themselves are left alone.
            if (item.caption)
                action->setEnabled(false);
        }
    }
    for (const auto &b : ToolbarTable) {
        const QString caption = QString::fromUtf8(b.caption);
        // The icon is fitted to the toolbar's icon size at this moment, so that size has to be set
        // before this constructor runs; a later change does not scale the pictures again.
        QAction *action = toolbar.addAction(
            atSize(QApplication::style()->standardIcon(b.image), toolbar.iconSize()), caption);
        // Set explicitly: the derived texts lose their blanks.
        action->setIconText(caption);
        action->setToolTip(QString::fromUtf8(b.toolTip));
        action->setData(QString::fromLatin1(b.key));
        action->setObjectName(QStringLiteral("btn_") + QLatin1String(b.key));
    }

    // Works only after the loop above has named the menus, which addMenu made children of the bar.
    auto find = [&bar](const char *name) { return bar.findChild<QMenu *>(QLatin1String(name)); };
    mnuFile = find("mnuFile");
    mnuEdit = find("mnuEdit");
    mnuCategories = find("mnuCategories");
    mnuWebSites = find("mnuWebSites");
    mnuTools = find("mnuTools");
    mnuHelp = find("mnuHelp");
    // Has to follow the creation of the menus too, because action() searches what exists by then.
    for (const auto &command : Commands)
        this->*command.member = action(QLatin1String(command.name));
}

QAction *MainMenus::action(const QString &name) const
{
    // The search goes down through the menus, which own their actions, so the bar is enough to
    // start from. Toolbar buttons are not under it and are not found here; an unknown name gives
    // null.
    return m_bar.findChild<QAction *>(name);
}

QAction *MainMenus::button(const QString &key) const
{
    // Walks the buttons in toolbar order and returns the first match. An action without data reads
    // as an empty string, so it cannot match a real key.
    for (QAction *action : m_toolbar.actions()) {
        if (action->data().toString() == key)
            return action;
    }
    return nullptr;
}
