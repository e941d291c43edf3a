#pragma once

#include "browse/MainLayout.h"
#include "browse/ShownList.h"
#include "commands/categories/CategoryCommands.h"
#include "commands/EditHistory.h"
#include "commands/MainWindowOps.h"
#include "commands/notes/NoteCommands.h"
#include "commands/searches/SearchCommands.h"
#include "commands/exchange/BookmarkCommands.h"
#include "commands/exchange/ExchangeCommands.h"
#include "find/SearchIndex.h"
#include "app/TreeState.h"
#include "app/WindowOrder.h"
#include "commands/launcher/LauncherCommand.h"
#include "store/CategoryTree.h"
#include "store/Collection.h"
#include "store/SearchListModel.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>

class CategoryTreeView;
class ErrorTrap;
class FindBox;
class HelpWindow;
class NotesPane;
class QComboBox;
class QLabel;
class QStatusBar;
class QTimer;
class QToolBar;
class SearchListView;
class Session;
class SplitterHandle;
class SubjectCategory;
struct DisplayOptions;
struct MainMenus;

// The main window: the category tree on the left, the searches of the selected
// category on the right, the notes pane under them. Its controls carry the
// names under which tests and the other windows find them.
class frmMain : public QMainWindow, public MainWindowOps
{
    Q_OBJECT
public:
    explicit frmMain(Session &session, QWidget *parent = nullptr);
    ~frmMain() override;

    void Form_Load();
    void Form_Activate();
    void Form_Unload();

    void ShowSelectedCategory() override;
    void ShowSelectedSearch() override;
    void ListView_Title_Display() override;
    void ApplyTreeStyle();
    void Init_ListView();
    void Load_ListView_Items(const QString &key);
    void Save_ListView_Items();
    void dispWebNotes(bool show);
    // Lays the window out for a tree of width x, in twips; x comes back clamped.
    void SizeControls(double &x);
    void TogglePreview();
    void tbToolBar_ButtonClick(const QString &key);
    void Combo1_Click(int entry);
    // 1 Name, 2 Last Search, 3 Address.
    void SortByColumn(int column);
    // Runs the selected search in a new built-in browser window.
    void PerformWebSearch();

    // How long the selection must rest after a key before its category shows.
    static constexpr int KeyShowDelayMs = 250;
    // Shows a category the keys selected and that is still waiting for the pause.
    void showPendingCategory();

    SubjectCategory *selectedCategory() const override;
    void selectCategory(const SubjectCategory *node);

    CategoryTree &categories() { return m_categories; }
    Collection &collection() { return m_collection; }
    SearchIndex &searchIndex() { return m_index; }
    QUndoStack &undoStack() { return m_history.stack(); }
    SearchListModel &searches() { return m_shown.model(); }
    const QString &currentCategoryKey() const { return m_shown.key(); }

    // What the editing commands use.
    void revealCategory(const SubjectCategory *node) override;
    int selectedSearchRow() const override;
    void selectSearchRow(int row) override;
    void focusTree() override;
    void focusList() override;
    void showStatus(const QString &text) override;
    QWidget *dialogParent() override { return this; }
    // The help window, opened at its start topic, or brought forward when open.
    HelpWindow *showHelp();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    double windowWidthTwips() const;
    // The list and the notes pane placed, without refreshing the pane's content.
    void layOutNotesPane(bool show);
    void imgSplitter_MouseDown();
    void imgSplitter_MouseMove(int x);
    void imgSplitter_MouseUp();
    void makeBackup(const ErrorTrap &trap);
    // Font size and boldness of the tree, the list and the two notes boxes.
    void setControlFonts(int pointSize, bool bold);
    DisplayOptions shownDisplayOptions() const;
    void applyDisplayOptions(const DisplayOptions &options);
    void mnuOptions_Click();
    void runSelectedSearch();
    void searchDroppedOnTree(SubjectCategory *target);
    void categoryDroppedOnTree(SubjectCategory *dragged, SubjectCategory *target);
    void dropCleanUp();
    void returnFromBrowser();
    // Writes the list on show back, then shows the list of `key`.
    void switchList(const QString &key);
    void showLoadedList(const StoreResult &loaded);
    // A search the find box found: its category shown, the search selected.
    void showFound(const FoundSearch &found);
    // Changes made outside the program come into the tree and the list on show.
    void followOutsideChanges();
    void showListChangedOutside();
    void showOptionsChangedOutside();

    Session &m_session;
    Collection m_collection;
    CategoryTree &m_categories = m_collection.tree();
    ShownList m_shown;
    SearchIndex m_index;
    EditHistory m_history{m_session, *this, m_collection, m_shown};
    CategoryCommands m_categoryCommands{m_session, *this, m_collection, m_shown, m_index, m_history};
    SearchCommands m_searchCommands{m_session, *this, m_shown, m_collection, m_history};
    NoteCommands m_noteCommands{m_session, *this, m_collection, m_shown, m_history};
    ExchangeCommands m_exchangeCommands{m_session, *this, m_shown, m_categoryCommands};
    BookmarkCommands m_bookmarkCommands{m_session, *this, m_collection, m_shown, m_history};
    LauncherCommand m_launcher{m_session};
    QPointer<HelpWindow> m_help;
    WindowOrder m_windowOrder;
    bool m_unloaded = false;
    bool SplitterMoving = false;
    // The tree view as it was before the tree was read anew.
    std::optional<TreeViewState> m_treeBeforeReload;
    MainLayout m_layout;

    QToolBar *tbToolBar = nullptr;
    QComboBox *Combo1 = nullptr;
    FindBox *m_findBox = nullptr;
    QWidget *picTitles = nullptr;
    QLabel *lblTitle[2] = {nullptr, nullptr};
    CategoryTreeView *tvTreeView = nullptr;
    SplitterHandle *imgSplitter = nullptr;
    QWidget *picSplitter = nullptr;
    SearchListView *lvListView = nullptr;
    NotesPane *m_notes = nullptr;
    QStatusBar *sbStatusBar = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *m_keyShow = nullptr;
    std::unique_ptr<MainMenus> m_menus;
};
