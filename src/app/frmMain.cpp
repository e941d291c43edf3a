#include "frmMain.h"

#include "app/Placement.h"
#include "app/WindowOrder.h"
#include "browse/CategoryTreeView.h"
#include "browse/MainMenus.h"
#include "browse/SearchListView.h"
#include "browse/TreeDrag.h"
#include "core/MessageTitles.h"
#include "core/ProcessState.h"
#include "core/Twips.h"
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
#include "search/SilentPage.h"
#include "store/DataFolders.h"
#include "store/Synchronise.h"
#include "store/TextRules.h"
#include "store/TreeFile.h"

#include <QCloseEvent>
#include <QDragMoveEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

const QColor TreeText(0, 0, 170);
const QColor TitleText(0, 0, 96);
const QColor NotesBack(135, 206, 250);
const QColor NotesText(0, 0, 96);

void setFontOf(QWidget *control, int pointSize, bool bold)
{
    QFont font = control->font();
    font.setBold(bold);
    font.setPointSize(pointSize);
    control->setFont(font);
}

void setColours(QWidget *widget, const QColor &base, const QColor &text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Window, base);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

} // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(MainWindowCaption);
    Process().MainWindow = this;
    buildControls();
    buildMenus();
    WindowOrder::watch();
}

frmMain::~frmMain() = default;

void frmMain::buildControls()
{
    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    picTitles = new QWidget(central);
    picTitles->setObjectName(QStringLiteral("picTitles"));
    picTitles->setFixedHeight(twipsToPixels(300));
    auto *titles = new QHBoxLayout(picTitles);
    titles->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        lblTitle[i] = new QLabel(picTitles);
        lblTitle[i]->setObjectName(QStringLiteral("lblTitle%1").arg(i));
        lblTitle[i]->setAutoFillBackground(true);
        lblTitle[i]->setFrameShape(QFrame::Box);
        setColours(lblTitle[i], Qt::white, TitleText);
        titles->addWidget(lblTitle[i], i == 0 ? 1 : 3);
    }
    lblTitle[0]->setText(QStringLiteral(" Subject Categories"));
    lblTitle[1]->setText(QStringLiteral("Web Searches"));
    outer->addWidget(picTitles);

    auto *splitter = new QSplitter(Qt::Horizontal, central);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    tvTreeView = new CategoryTreeView(m_categories, *Timer1, splitter);
    connect(tvTreeView, &QTreeView::clicked, this, [this] { ShowSelectedCategory(); });
    connect(tvTreeView, &CategoryTreeView::searchDropped, this, &frmMain::searchDroppedOnTree);
    connect(tvTreeView, &CategoryTreeView::categoryDropped, this, &frmMain::categoryDroppedOnTree);

    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    lvListView = new SearchListView(m_searches, right);
    connect(lvListView, &SearchListView::runWanted, this, &frmMain::runSelectedSearch);
    connect(lvListView, &SearchListView::escapePressed, tvTreeView,
            &CategoryTreeView::clearDropMarking);
    connect(lvListView, &SearchListView::selectionTouched, this, [this] { ShowSelectedSearch(); });
    connect(lvListView, &SearchListView::sortWanted, this, &frmMain::SortByColumn);
    // A category dropped on the list: the mouse down selected it already.
    connect(lvListView, &SearchListView::categoryDropped, this, [this] { ShowSelectedCategory(); });
    rightLayout->addWidget(lvListView, 1);

    notesPane = new QWidget(right);
    notesPane->setObjectName(QStringLiteral("notesPane"));
    auto *notes = new QHBoxLayout(notesPane);
    notes->setContentsMargins(0, 0, 0, 0);
    notes->setSpacing(0);
    auto *previewArea = new QWidget(notesPane);
    auto *stack = new QGridLayout(previewArea);
    stack->setContentsMargins(0, 0, 0, 0);
    Text1 = new QPlainTextEdit(previewArea);
    Text1->setObjectName(QStringLiteral("Text1"));
    WebBrowserPreview = new QWebEngineView(previewArea);
    WebBrowserPreview->setObjectName(QStringLiteral("WebBrowserPreview"));
    WebBrowserPreview->setPage(new SilentPage(WebBrowserPreview));
    stack->addWidget(Text1, 0, 0);
    stack->addWidget(WebBrowserPreview, 0, 0);
    Text2 = new QPlainTextEdit(notesPane);
    Text2->setObjectName(QStringLiteral("Text2"));
    for (QPlainTextEdit *box : {Text1, Text2}) {
        box->setReadOnly(true);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setColours(box, NotesBack, NotesText);
        box->hide();
        box->setEnabled(false);
    }
    WebBrowserPreview->hide();
    notes->addWidget(previewArea, 3);
    notes->addWidget(Text2, 1);
    rightLayout->addWidget(notesPane, 1);

    splitter->addWidget(tvTreeView);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    outer->addWidget(splitter, 1);
    setCentralWidget(central);
    setAcceptDrops(true);
}

void frmMain::buildMenus()
{
    m_menus = std::make_unique<MainMenus>(*menuBar());
    const MainMenus &m = *m_menus;
    m.mnuFileClose->setEnabled(true);
    connect(m.mnuFileClose, &QAction::triggered, this, &QWidget::close);
    m.mnuOptions->setEnabled(true);
    connect(m.mnuOptions, &QAction::triggered, this, &frmMain::mnuOptions_Click);
    connect(m.mBrowser, &QAction::triggered, this, &frmMain::PerformWebSearch);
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
    };
    for (const auto &c : commands) {
        // "Delete a Search" follows the list's sort; the others are always there.
        if (c.action != m.mnuDelWeb)
            c.action->setEnabled(true);
        connect(c.action, &QAction::triggered, this, c.command);
    }
    m.mBrowser2->setEnabled(true);
    connect(m.mBrowser2, &QAction::triggered, this, [this] {
        showMinimized();
        m_menus->mBrowser->trigger();
    });

    connect(tvTreeView, &CategoryTreeView::contextMenuWanted, this,
            [this](const QPoint &at) { m_menus->mnuCategories->exec(at); });
    connect(lvListView, &SearchListView::contextMenuWanted, this,
            [this](const QPoint &at) { m_menus->mnuWebSites->exec(at); });
}

void frmMain::Form_Load()
{
    ProcessState &process = Process();
    if (process.MainFormLoaded)
        return;
    const ErrorTrap trap(QStringLiteral("Problem starting Lumbrook Seekwell."),
                         QStringLiteral("Error loading Lumbrook Seekwell"));

    trap.run([this] { static_cast<SilentPage *>(WebBrowserPreview->page())->setSilent(true); });
    trap.run([&] { restorePlacement(*this, trap); });
    trap.run([this] { CurrentCategoryKey.clear(); });
    trap.run([this] {
        Timer1->stop();
        Timer1->setInterval(200);
    });
    // The probe page written here is what the data folders copy next.
    trap.run([] { DetectDefaultBrowser(); });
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
    trap.run([this] { dispWebNotes(Process().AppConfig.PreviewResults); });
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

void frmMain::ShowSelectedSearch()
{
    lvListView->setFocus();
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
        for (QWidget *control : {static_cast<QWidget *>(lvListView),
                                 static_cast<QWidget *>(Text1), static_cast<QWidget *>(Text2)})
            setFontOf(control, config.FontSize, config.FontBold);
    });
    // A double click runs the search; it never expands anything.
    trap.run([this] { lvListView->setExpandsOnDoubleClick(false); });
}

void frmMain::setControlFonts(int pointSize, bool bold)
{
    for (QWidget *control : {static_cast<QWidget *>(lvListView), static_cast<QWidget *>(tvTreeView),
                             static_cast<QWidget *>(Text1), static_cast<QWidget *>(Text2)})
        setFontOf(control, pointSize, bold);
}

void frmMain::Load_ListView_Items(const QString &key)
{
    CurrentCategoryKey = key;
    m_searches.clear();
    const std::optional<SearchList> items = LoadSearchList(key);
    if (!items)
        return;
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

void frmMain::SortByColumn(int column)
{
    const ErrorTrap trap(QStringLiteral("Problem sorting Web Search Items."),
                         MessageTitles::Critical);
    trap.run([&] { m_menus->mnuDelWeb->setEnabled(column == 1); });
    if (column == 1 || column == 3) {
        trap.run([&] {
            m_sort = {true, column - 1};
            m_searches.setItems(sortedByText(m_searches.items(), m_sort.column));
        });
    } else if (column == 2) {
        trap.run([&] {
            m_sort.on = false;
            m_searches.setItems(sortedByLastSearch(m_searches.items()));
        });
    }
    trap.run([&] {
        lvListView->viewport()->update();
        if (m_searches.count() > 0) {
            lvListView->selectRow(0);
            lvListView->setFocus();
        }
    });
    ShowSelectedSearch();
}

void frmMain::PerformWebSearch()
{
    // A failing step ends the command; a date already stamped stays.
    std::unique_ptr<frmBrowser> window(NewBrowserWindow());
    try {
        const ProcessState &process = Process();
        if (m_searches.count() > 0) {
            const int row = lvListView->selectedRow();
            if (row < 0)
                throw std::runtime_error("no search selected");
            m_searches.setLastSearch(row, LastSearchText(QDateTime::currentDateTime()));
            const SearchItem &search = m_searches.at(row);
            window->StartingAddress =
                process.ServiceUrls.ResultsQueryPrefix + KeywordQuery(search.keywords);
            window->SearchTitle = search.name;
        }
        MDIForm1::showBrowserWindow(window.release());
    } catch (const std::exception &) {
        MessageBox::show(QStringLiteral("Problem launching the Web Browser."),
                         MessageTitles::Serious, MessageBox::Critical);
    }
}

void frmMain::runSelectedSearch()
{
    if (m_menus->mBrowser->isEnabled())
        m_menus->mBrowser->trigger();
}

void frmMain::searchDroppedOnTree(SubjectCategory *target)
{
    // Steps after a failure are skipped, silently; the clean-up always runs.
    try {
        const int row = lvListView->selectedRow();
        if (target && row >= 0) {
            const SearchItem dragged = m_searches.at(row);
            selectCategory(target);
            if (target->key != CurrentCategoryKey) {
                // The shown list is written back first: a date set by running
                // a search since it was loaded would be lost otherwise.
                Save_ListView_Items(CurrentCategoryKey);
                Load_ListView_Items(target->key);
                AddSearchItem(dragged.name, dragged.keywords);
            }
        }
    } catch (const std::exception &) {
    }
    dropCleanUp();
}

void frmMain::categoryDroppedOnTree(SubjectCategory *dragged, SubjectCategory *target)
{
    if (target && dragged
        && dropCategory(m_categories, dragged->key, target->key) == CategoryDrop::Moved)
        revealCategory(dragged);
    dropCleanUp();
}

void frmMain::dropCleanUp()
{
    ShowSelectedCategory();
    tvTreeView->forgetDraggedCategory();
    tvTreeView->clearDropMarking();
    Timer1->stop();
}

void frmMain::dragEnterEvent(QDragEnterEvent *event)
{
    if (DragSource::kindOf(event->mimeData()) != DragSource::Kind::Other)
        event->acceptProposedAction();
}

void frmMain::dragMoveEvent(QDragMoveEvent *event)
{
    // A category dragged over the window's background stops the tree scrolling.
    if (DragSource::kindOf(event->mimeData()) == DragSource::Kind::Category)
        Timer1->stop();
    event->ignore();
}

void frmMain::dispWebNotes(bool show)
{
    notesPane->setVisible(show);
    for (QPlainTextEdit *box : {Text1, Text2}) {
        box->setVisible(show);
        box->setEnabled(show);
    }
    if (!show) {
        WebBrowserPreview->hide();
        return;
    }
    ShowSelectedSearch();
}

DisplayOptions frmMain::shownDisplayOptions() const
{
    const QFont listFont = lvListView->font();
    return {!Text1->isHidden(), listFont.bold(), listFont.pointSize()};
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
