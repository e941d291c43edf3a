#include "frmMain.h"

#include "app/Placement.h"
#include "app/WindowOrder.h"
#include "app/SplitterHandle.h"
#include "browse/CategoryTreeView.h"
#include "browse/MainMenus.h"
#include "browse/NotesPane.h"
#include "search/BrowserComponent.h"
#include "browse/SearchListView.h"
#include "browse/TreeDrag.h"
#include "core/MessageTitles.h"
#include "core/ProcessState.h"
#include "integration/BrowserToolbar.h"
#include "integration/SuiteLauncher.h"
#include "core/Twips.h"
#include "platform/Colours.h"
#include "platform/ErrorTrap.h"
#include "platform/FileOps.h"
#include "platform/Modal.h"
#include "search/BrowserDetect.h"
#include "search/Config.h"
#include "search/DialogOptions.h"
#include "search/MDIForm1.h"
#include "search/SearchLaunch.h"
#include "search/ServiceAddress.h"
#include "search/frmBrowser.h"
#include "store/DataFolders.h"
#include "store/Synchronise.h"
#include "store/TextRules.h"
#include "store/TreeFile.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>

namespace {
const QColor TreeText(0, 0, 170);
} // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent), m_launcher(QDir::currentPath())
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(MainWindowCaption);
    Process().MainWindow = this;
    buildControls();
    buildMenus();
    WindowOrder::watch();
}

frmMain::~frmMain() = default;

void frmMain::Form_Load()
{
    ProcessState &process = Process();
    if (process.MainFormLoaded)
        return;
    const ErrorTrap trap(QStringLiteral("Problem starting Lumbrook Seekwell."),
                         QStringLiteral("Error loading Lumbrook Seekwell"));

    trap.run([this] { m_notes->WebBrowserPreview->setSilent(true); });
    // A preview link to a new window opens one in the browser frame.
    m_notes->WebBrowserPreview->setNewWindowHandler(OpenRequestedWindow);
    trap.run([&] { restorePlacement(*this, trap); });
    trap.run([this] { CurrentCategoryKey.clear(); });
    trap.run([this] {
        Timer1->stop();
        Timer1->setInterval(200);
    });
    trap.run([this] {
        if (!CheckViewerExists())
            m_menus->mnuBrowserToolbar->setEnabled(false);
    });
    // The probe page written here is what the data folders copy next.
    trap.run([this] { DetectDefaultBrowserInBackground(this); });
    trap.run([] { PrepareDataFolders(); });
    trap.run([this] {
        Load_TreeView(m_categories);
        const QModelIndex top = m_categories.indexFor(m_categories.root());
        tvTreeView->expand(top);
        tvTreeView->setCurrentIndex(top);
    });
    trap.run([this] { ApplyTreeStyle(); });
    trap.run([this] { Init_ListView(); });
    trap.run([this] { ShowSelectedCategory(); });
    trap.run([this] { ShowSelectedSearch(); });
    trap.run([this] {
        Combo1->clear();
        Combo1->addItems(Suite::launcherEntries());
    });
    trap.run([this] {
        const int width = twipsToPixels(2800);
        Combo1->setGeometry(twipsToPixels(windowWidthTwips() - 2800 - 125), twipsToPixels(60),
                            width, Combo1->sizeHint().height());
        Combo1->show();
        double x = pixelsToTwips(imgSplitter->x());
        SizeControls(x);
    });
    process.MainFormLoaded = true;
}

void frmMain::Form_Activate()
{
    ProcessState &process = Process();
    if (process.MinimiseOnActivate) {
        showMinimized();
        process.MinimiseOnActivate = false;
    }
    if (process.MaximiseOnActivate) {
        showMaximized();
        process.MaximiseOnActivate = false;
    }
    if (process.RefreshOnActivate) {
        process.RefreshOnActivate = false;
        ShowSelectedCategory();
    }
}

void frmMain::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    ProcessState &process = Process();
    const ErrorTrap trap(QStringLiteral("Problem exiting Lumbrook Seekwell."),
                         QStringLiteral("Error exiting Lumbrook Seekwell"));

    trap.run([this] { Save_TreeView_Items(m_categories); });
    trap.run([this] {
        // After the shown category was deleted no list is on show.
        if (!CurrentCategoryKey.isEmpty())
            Save_ListView_Items(CurrentCategoryKey);
    });
    if (process.BrowserWindowCreated) {
        // The closing frame must not bring this window back.
        process.MainWindow = nullptr;
        trap.run([this] { WindowOrder::closeOthersNewestFirst(this); });
    }
    if (process.SyncNeeded && !Synch_ListandTree_Files(m_categories)) {
        // Every file waits in the holding folders; the next start restores them.
        QCoreApplication::exit(EXIT_FAILURE);
        return;
    }
    if (!isMinimized())
        trap.step([this] { return storePlacement(*this); });
    trap.run([&process] {
        const AppConfigData &c = process.AppConfig;
        WriteConfig(DataFiles::ConfigFile, c.FontSize, c.FontBold, c.ReservedFlag,
                    c.PreviewResults, QString(), QString());
    });
    makeBackup(trap);
}

void frmMain::makeBackup(const ErrorTrap &trap)
{
    // A size that cannot be read is reported, and the copy is still tried.
    bool hasContent = true;
    trap.step([&] {
        const QFileInfo tree(DataFiles::TreeFile);
        if (!tree.isFile())
            return false;
        hasContent = tree.size() > 0;
        return true;
    });
    if (hasContent)
        trap.step([] { return copyFileReplacing(DataFiles::TreeFile, DataFiles::TreeBackup); });
}

bool frmMain::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QMainWindow::event(event);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // After a failure that ends the program nothing more is written.
    if (!Process().EndingNow)
        Form_Unload();
    event->accept();
}

SubjectCategory *frmMain::selectedCategory() const
{
    return m_categories.nodeAt(tvTreeView->currentIndex());
}

void frmMain::selectCategory(const SubjectCategory *node)
{
    tvTreeView->setCurrentIndex(m_categories.indexFor(node));
}

void frmMain::revealCategory(const SubjectCategory *node)
{
    if (!node)
        return;
    for (const SubjectCategory *up = node->parent; up; up = up->parent)
        tvTreeView->expand(m_categories.indexFor(up));
    const QModelIndex index = m_categories.indexFor(node);
    tvTreeView->scrollTo(index);
    tvTreeView->setCurrentIndex(index);
}

void frmMain::forgetShownList()
{
    m_searches.clear();
    CurrentCategoryKey.clear();
}

int frmMain::selectedSearchRow() const
{
    return lvListView->selectedRow();
}

void frmMain::selectSearchRow(int row)
{
    lvListView->selectRow(row);
}

void frmMain::resortList()
{
    m_sort.on = true;
    m_searches.setItems(sortedByText(m_searches.items(), m_sort.column));
}

void frmMain::focusTree()
{
    tvTreeView->setFocus();
}

void frmMain::focusList()
{
    lvListView->setFocus();
}

void frmMain::ShowSelectedCategory()
{
    m_menus->mBrowser->setEnabled(true);
    m_menus->mnuDelWeb->setEnabled(true);
    if (!CurrentCategoryKey.isEmpty())
        Save_ListView_Items(CurrentCategoryKey);
    const SubjectCategory *node = selectedCategory();
    if (!node) {
        node = m_categories.root();
        selectCategory(node);
    }
    Load_ListView_Items(node->key);
    ListView_Title_Display();
    ShowSelectedSearch();
    tvTreeView->viewport()->update();
}

void frmMain::ListView_Title_Display()
{
    const SubjectCategory *node = selectedCategory();
    lblTitle[1]->setText(listTitleText(m_searches.count() == 0 || !node, node ? node->text : QString()));
}

void frmMain::ApplyTreeStyle()
{
    const AppConfigData &config = Process().AppConfig;
    setFontOf(tvTreeView, config.FontSize, config.FontBold);
    setColours(tvTreeView, Qt::white, TreeText);
}

void frmMain::Init_ListView()
{
    const ErrorTrap trap(QStringLiteral("Problem initializing Search Items window."),
                         MessageTitles::Serious);
    trap.run([this] {
        // Before the window is first laid out, the tree takes a quarter of its width.
        const bool laidOut = tvTreeView->isVisible();
        const double window = pixelsToTwips(width());
        const double tree = laidOut ? pixelsToTwips(tvTreeView->width()) : window / 4;
        const double list = laidOut ? pixelsToTwips(lvListView->width()) : window - (tree + 200);
        const int w = listColumnBase(tree, list);

        lvListView->setColumnWidth(SearchListModel::NameColumn, twipsToPixels(0.66 * w));
        lvListView->setColumnWidth(SearchListModel::LastSearchColumn, twipsToPixels(0.30 * w));
        lvListView->setColumnWidth(SearchListModel::AddressColumn, 0);
        lvListView->setColumnHidden(SearchListModel::AddressColumn, true);
    });
    trap.run([this] {
        const AppConfigData &config = Process().AppConfig;
        setFontOf(lvListView, config.FontSize, config.FontBold);
        m_notes->setTextFont(config.FontSize, config.FontBold);
    });
    // A double click runs the search; it never expands anything.
    trap.run([this] { lvListView->setExpandsOnDoubleClick(false); });
}

void frmMain::Load_ListView_Items(const QString &key)
{
    CurrentCategoryKey = key;
    const std::optional<SearchList> items = LoadSearchList(key);
    if (!items) {
        m_searches.clear();
        return;
    }
    // A list sorted by name or keyword text stays sorted from category to category.
    m_searches.setItems(m_sort.on ? sortedByText(*items, m_sort.column) : *items);
    if (m_searches.count() > 0)
        lvListView->selectRow(0);
    if (Process().MainFormLoaded)
        lvListView->setFocus();
    lvListView->viewport()->update();
}

void frmMain::Save_ListView_Items(const QString &key)
{
    SaveSearchList(key, m_searches.items());
}

void frmMain::AddSearchItem(const QString &name, const QString &keywords)
{
    const SearchItem item{name, keywords, LastSearchText(QDateTime::currentDateTime())};
    const int row = m_sort.on ? sortedRow(m_searches.items(), item, m_sort.column)
                              : m_searches.count();
    m_searches.insert(row, item);
    lvListView->viewport()->update();
    lvListView->selectRow(row);
    lvListView->setFocus();
    ShowSelectedSearch();
    // The row joins the shown list, so its record goes to the shown list's file.
    AppendSearchRecord(CurrentCategoryKey, item.name, item.lastSearch, item.keywords);
    ListView_Title_Display();
}

DisplayOptions frmMain::shownDisplayOptions() const
{
    const QFont listFont = lvListView->font();
    return {!m_notes->Text1->isHidden(), listFont.bold(), listFont.pointSize()};
}

void frmMain::applyDisplayOptions(const DisplayOptions &options)
{
    setControlFonts(options.pointSize, options.bold);
    dispWebNotes(options.preview);
}

void frmMain::mnuOptions_Click()
{
    DialogOptions dialog(shownDisplayOptions(),
                         [this](const DisplayOptions &chosen) { applyDisplayOptions(chosen); }, this);
    Modal::exec(dialog);
}
