// The main window's commands: the menus and toolbar wired to what carries
// them out, the list's sorts, running a search, and drops on the tree.
#include "frmMain.h"

#include "app/HelpWindow.h"
#include "app/frmAbout.h"
#include "browse/CategoryTreeView.h"
#include "browse/MainMenus.h"
#include "browse/SearchListView.h"
#include "browse/TreeDrag.h"
#include "core/MessageTitles.h"
#include "core/Session.h"
#include "commands/launcher/BrowserToolbar.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "browser/MDIForm1.h"
#include "browser/SearchLaunch.h"
#include "browser/ServiceAddress.h"
#include "browser/frmBrowser.h"
#include "commands/StoreMessages.h"
#include "store/TextRules.h"
#include "store/TreeFile.h"

#include <QAction>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>
#include <QUndoStack>
#include <QToolBar>

// Fills the menu bar and toolbar and connects each action to its command. Toolbar buttons, F1 and
// the second browser command trigger menu actions where there is one, so an action's enabled state
// and its pending-category step hold however it is started.
void frmMain::buildMenus()
{
    m_menus = std::make_unique<MainMenus>(*menuBar(), *tbToolBar);
    const MainMenus &m = *m_menus;
    m.mnuFileClose->setEnabled(true);
    connect(m.mnuFileClose, &QAction::triggered, this, &QWidget::close);
    m.mnuOptions->setEnabled(true);
    connect(m.mnuOptions, &QAction::triggered, this, &frmMain::mnuOptions_Click);
    connect(m.mBrowser, &QAction::triggered, this, [this] {
        showPendingCategory();
        PerformWebSearch();
    });
    const struct
    {
        QAction *action;
        std::function<void()> command;
    } commands[] = {
        {m.mnuAddCat, [this] { m_categoryCommands.mnuAddCat_Click(); }},
        {m.mnuRenameCat, [this] { m_categoryCommands.mnuRenameCat_Click(); }},
        {m.mnuDelCat, [this] { m_categoryCommands.mnuDelCat_Click(); }},
        {m.mnuCatNote, [this] { m_noteCommands.mnuCatNote_Click(); }},
        {m.mnuAddWeb, [this] { m_searchCommands.mnuAddWeb_Click(); }},
        {m.mnuEditWeb, [this] { m_searchCommands.mnuEditWeb_Click(); }},
        {m.mnuDelWeb, [this] { m_searchCommands.mnuDelWeb_Click(); }},
        {m.mnuWebNote, [this] { m_noteCommands.mnuWebNote_Click(); }},
        {m.mnuExport, [this] { m_exchangeCommands.mnuExport_Click(); }},
        {m.mnuExport2, [this] { m_exchangeCommands.mnuExport2_Click(); }},
        {m.mnuImport, [this] { m_exchangeCommands.mnuImport_Click(); }},
        {m.mnuBookmarksExport, [this] { m_bookmarkCommands.exportBookmarks(); }},
        {m.mnuBookmarksImport, [this] { m_bookmarkCommands.importBookmarks(); }},
        {m.mnuHelpContents, [this] { showHelp(); }},
        {m.mnuHelpAbout, [this] {
             frmAbout about(engineDescription(m_session.ServiceUrls), this);
             Modal::exec(about);
             // Declining the agreement ends the program through its exit.
             if (about.declined())
                 close();
         }},
        {m.mnuBrowserToolbar, [this] {
             const SubjectCategory *node = selectedCategory();
             if (node)
                 CategoryToToolbar(m_session, node->key, node->text);
         }},
    };
    // Each connection takes its own copy of the command, because the table is local and gone when
    // this method returns.
    for (const auto &c : commands) {
        // "Delete a Search" follows the list's sort; the others are always there.
        if (c.action != m.mnuDelWeb)
            c.action->setEnabled(true);
        // A command acts on the category the selection shows.
        connect(c.action, &QAction::triggered, this, [this, command = c.command] {
            showPendingCategory();
            command();
        });
    }
    m.mBrowser2->setEnabled(true);
    connect(m.mBrowser2, &QAction::triggered, this, [this] {
        // The window is minimised first, then the normal browser action runs the search with its
        // own checks. While that action is disabled, trigger does nothing.
        showMinimized();
        m_menus->mBrowser->trigger();
    });

    // Edit: the undo and redo of the session, named after the command they take back.
    QUndoStack &stack = m_history.stack();
    // Actions made by the stack follow it by themselves: their text and enabled state change as
    // commands are pushed, undone and redone.
    QAction *undo = stack.createUndoAction(m.mnuEdit, QStringLiteral("&Undo"));
    undo->setObjectName(QStringLiteral("mnuUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = stack.createRedoAction(m.mnuEdit, QStringLiteral("&Redo"));
    redo->setObjectName(QStringLiteral("mnuRedo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    m.mnuEdit->addAction(undo);
    m.mnuEdit->addAction(redo);

    // F1, as the status bar's help panel promises.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, m.mnuHelpContents, &QAction::trigger);
    connect(tbToolBar, &QToolBar::actionTriggered, this,
            [this](QAction *button) { tbToolBar_ButtonClick(button->data().toString()); });
    connect(tvTreeView, &CategoryTreeView::contextMenuWanted, this,
            [this](const QPoint &at) { m_menus->mnuCategories->exec(at); });
    connect(lvListView, &SearchListView::contextMenuWanted, this,
            [this](const QPoint &at) { m_menus->mnuWebSites->exec(at); });
}

// A running timer means that the keys have moved the selection but the list still belongs to the
// category before it. Commands call this first, or they would work on that older list. The timer
// is stopped so that it does not show the category a second time.
void frmMain::showPendingCategory()
{
    if (!m_keyShow->isActive())
        return;
    m_keyShow->stop();
    ShowSelectedCategory();
}

void frmMain::SortByColumn(int column)
{
    // Deleting is offered only while the list is sorted by name; ShowSelectedCategory enables it
    // again.
    m_menus->mnuDelWeb->setEnabled(column == 1);
    if (column == 1 || column == 3) {
        // Columns count from 1 here and from 0 in the model: 1 becomes 0 for the name and 3
        // becomes 2 for the address. A number outside 1 to 3 sorts nothing, but the steps below
        // still run.
        m_shown.sortByText(column - 1);
    } else if (column == 2) {
        m_shown.sortByLastSearch();
    }
    // The new order is on the disk at once.
    showProblems(m_shown.save());
    lvListView->viewport()->update();
    if (m_shown.model().count() > 0) {
        // Sorting moves the rows, so the selection starts again at the top instead of staying on a
        // row number that now holds another search.
        lvListView->selectRow(0);
        lvListView->setFocus();
    }
    ShowSelectedSearch();
}

void frmMain::PerformWebSearch()
{
    const ErrorTrap trap(QStringLiteral("Problem launching the Web Browser."),
                         MessageTitles::Serious);
    // A failing step ends the command, and the window it made is dropped.
    std::unique_ptr<frmBrowser> window(NewBrowserWindow(m_session));
    // An empty list still opens a browser window, with no address or title set here.
    if (m_shown.model().count() > 0) {
        const int row = lvListView->selectedRow();
        // Without a selected row the trap deals with the failure and the return deletes the unused
        // window through its unique_ptr.
        if (!trap.step(row >= 0))
            return;
        m_shown.model().setLastSearch(row, LastSearchText(QDateTime::currentDateTime()));
        // The time of the search is written before the window opens. A failed save is reported,
        // and the search goes on.
        showProblems(m_shown.save());
        const SearchItem &search = m_shown.model().at(row);
        window->StartingAddress =
            resultsAddress(m_session.ServiceUrls, search.keywords);
        window->SearchTitle = search.name;
    }
    // From here on the window no longer belongs to this method; release keeps the unique_ptr from
    // deleting it on return.
    MDIForm1::showBrowserWindow(m_session, window.release());
}

void frmMain::tbToolBar_ButtonClick(const QString &key)
{
    const struct
    {
        const char *key;
        std::function<void()> command;
    } buttons[] = {
        {"c1", [this] { m_menus->mnuAddCat->trigger(); }},
        {"a1", [this] { m_menus->mnuAddWeb->trigger(); }},
        {"orb2", [this] { m_menus->mBrowser->trigger(); }},
        {"settings", [this] { m_menus->mnuOptions->trigger(); }},
        {"details", [this] { TogglePreview(); }},
        {"Help", [this] { m_menus->mnuHelpContents->trigger(); }},
    };
    // The key comes from the button's data() and is compared exactly, with case. A key that is not
    // in the table does nothing.
    for (const auto &b : buttons) {
        if (key == QLatin1String(b.key)) {
            b.command();
            return;
        }
    }
}

void frmMain::Combo1_Click(int entry)
{
    // The list always shows its first entry again.
    Combo1->setCurrentIndex(0);
    // Entries 1 to 4 go to the launcher. The heading at 0, or a number outside that range, just
    // moves the focus on. Picking 3 sets the box back to 0 and then calls pick(3), since `entry`
    // is a copy the reset does not touch.
    if (entry < 1 || entry > 4) {
        focusNextChild();
        return;
    }
    m_launcher.pick(entry);
}

void frmMain::showFound(const FoundSearch &found)
{
    const SubjectCategory *node = m_categories.find(found.categoryKey);
    // The category may have gone since the search was indexed; the window then stays as it is.
    if (!node)
        return;
    // A category still waiting for the key pause must not replace the found one afterwards.
    m_keyShow->stop();
    selectCategory(node);
    revealCategory(node);
    // The list has to be that of the found category before its rows are compared.
    ShowSelectedCategory();
    const SearchList &items = m_shown.model().items();
    for (int row = 0; row < items.size(); ++row) {
        // The match is by name and keywords, not by a stored row, as rows move with each sort. Of
        // equal entries the first is taken; with no match the row selected by showLoadedList
        // stays.
        if (items[row].name == found.name && items[row].keywords == found.keywords) {
            selectSearchRow(row);
            break;
        }
    }
    ShowSelectedSearch();
}

void frmMain::runSelectedSearch()
{
    if (m_menus->mBrowser->isEnabled())
        m_menus->mBrowser->trigger();
}

void frmMain::searchDroppedOnTree(SubjectCategory *target)
{
    const int row = lvListView->selectedRow();
    if (target && row >= 0) {
        // Taken as a copy, because switchList puts another category's searches into the same model
        // and a reference would no longer mean the dragged one.
        const SearchItem dragged = m_shown.model().at(row);
        selectCategory(target);
        // A search dropped on the category it came from is not added again.
        if (target->key != m_shown.key()) {
            switchList(target->key);
            m_searchCommands.AddSearchItem(dragged.name, dragged.keywords, QStringLiteral("Copy Search"));
        }
    }
    // Reached after a refused drop too, so the drag marks do not stay in the tree.
    dropCleanUp();
}

void frmMain::categoryDroppedOnTree(SubjectCategory *dragged, SubjectCategory *target)
{
    // The tests run from left to right: pushMove is tried only when categoryDrop answers Moved,
    // and the dragged category is revealed only when pushMove succeeds.
    if (target && dragged
        && categoryDrop(m_categories, dragged->key, target->key) == CategoryDrop::Moved
        && m_history.pushMove(dragged->key, target->key))
        revealCategory(dragged);
    dropCleanUp();
}

void frmMain::dropCleanUp()
{
    // Brings the list back in line with the tree's selection, which a drop may have changed.
    ShowSelectedCategory();
    tvTreeView->forgetDraggedCategory();
    tvTreeView->clearDropMarking();
    Timer1->stop();
}

void frmMain::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt sends move events only after the enter event was accepted, so known drags are let in here
    // although dragMoveEvent then refuses them.
    if (DragSource::kindOf(event->mimeData()) != DragSource::Kind::Other)
        event->acceptProposedAction();
}

void frmMain::dragMoveEvent(QDragMoveEvent *event)
{
    // A category dragged over the window's background stops the tree scrolling.
    if (DragSource::kindOf(event->mimeData()) == DragSource::Kind::Category)
        Timer1->stop();
    // The window itself takes no drop; this shows the pointer as refused over its background.
    event->ignore();
}

