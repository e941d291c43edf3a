/*
 * Runs the main window from start to exit and keeps the tree, the list and its title on the same
 * category. The constructor builds and connects the controls; Form_Load reads the data, restores
 * the previous run's view and sets MainFormLoaded as its last step. ShowSelectedCategory switches
 * the list by the category's key and ends in showLoadedList, which picks the first row. On
 * closing, closeEvent calls Form_Unload, which writes the tree and the list first and the settings
 * and backup last, and stops midway when the data files cannot be synchronised.
 */
#include "frmMain.h"

#include "app/HelpWindow.h"
#include "app/Placement.h"
#include "app/SplitterHandle.h"
#include "app/TreeState.h"
#include "browse/CategoryTreeView.h"
#include "browse/MainMenus.h"
#include "browse/NotesPane.h"
#include "browser/BrowserComponent.h"
#include "browse/SearchListView.h"
#include "browse/TreeDrag.h"
#include "core/MessageTitles.h"
#include "core/Session.h"
#include "commands/launcher/BrowserToolbar.h"
#include "commands/launcher/SuiteLauncher.h"
#include "core/Twips.h"
#include "platform/Colours.h"
#include "platform/ErrorTrap.h"
#include "platform/FileOps.h"
#include "platform/Modal.h"
#include "browser/BrowserDetect.h"
#include "store/Config.h"
#include "commands/options/DialogOptions.h"
#include "browser/MDIForm1.h"
#include "browser/SearchLaunch.h"
#include "browser/ServiceAddress.h"
#include "commands/StoreMessages.h"
#include "browser/frmBrowser.h"
#include "store/DataFolders.h"
#include "store/Synchronise.h"
#include "store/TextRules.h"
#include "store/TreeFile.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>

namespace {
const QColor TreeText(0, 0, 170);
} // namespace

frmMain::frmMain(Session &session, QWidget *parent)
    : QMainWindow(parent), m_session(session), m_collection(session.data()),
      m_shown(m_collection), m_index(m_collection)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(MainWindowCaption);
    // The controls come first: buildMenus dereferences tbToolBar, which is null until then, and
    // connects to the tree and the list.
    buildControls();
    buildMenus();
    followOutsideChanges();
    connect(&m_session, &Session::mainWindowWanted, this, &frmMain::returnFromBrowser);
}

frmMain::~frmMain() = default;

void frmMain::Form_Load()
{
    // A second call does nothing. The flag is set at the very end, so code called during the load,
    // such as showLoadedList, can tell that the window is not ready yet.
    if (m_session.MainFormLoaded)
        return;
    const ErrorTrap trap(QStringLiteral("Problem starting Lumbrook Seekwell."),
                         QStringLiteral("Error loading Lumbrook Seekwell"));

    m_notes->WebBrowserPreview->setSilent(true);
    m_notes->WebBrowserPreview->keepOutOfTabChain();
    // A preview link to a new window opens one in the browser frame.
    m_notes->WebBrowserPreview->setNewWindowHandler(
        [this] { return OpenRequestedWindow(m_session); });
    restorePlacement(*this, trap);
    m_shown.forget();
    Timer1->stop();
    Timer1->setInterval(200);
    // buildMenus has already enabled this command, so it has to be switched off after the
    // constructor has run.
    if (!CheckViewerExists(m_session))
        m_menus->mnuBrowserToolbar->setEnabled(false);
    // The probe page written here is what the data folders copy next.
    DetectDefaultBrowserInBackground(m_session, this);
    showProblems(PrepareDataFolders(m_session.data()));
    // The tree's font first: a change of font lays out every shown node again.
    ApplyTreeStyle();
    showProblems(m_collection.readTree());
    m_collection.startWatching();
    // The finder reads every search while the window comes up.
    m_index.buildInBackground();
    const QModelIndex top = m_categories.indexFor(m_categories.root());
    tvTreeView->expand(top);
    // The root is the fallback: it stays current when restoreTreeState returns no category.
    tvTreeView->setCurrentIndex(top);
    // The tree as the last run left it: its expanded categories and the one on show.
    if (const SubjectCategory *shown = restoreTreeState(m_categories, *tvTreeView))
        revealCategory(shown);
    Init_ListView();
    ShowSelectedCategory();
    ShowSelectedSearch();
    Combo1->clear();
    Combo1->addItems(Suite::launcherEntries());
    const int width = twipsToPixels(2800);
    // The box ends 125 twips short of the window's right edge. For a window 12000 twips wide its
    // left edge is at 12000 - 2800 - 125 = 9075 and its right edge at 11875.
    Combo1->setGeometry(twipsToPixels(windowWidthTwips() - 2800 - 125), twipsToPixels(60), width,
                        Combo1->sizeHint().height());
    Combo1->show();
    // SizeControls takes its argument by reference and may clamp it, so it needs a variable of its
    // own.
    double x = pixelsToTwips(imgSplitter->x());
    SizeControls(x);
    m_session.MainFormLoaded = true;
}

// Each request in the session is carried out at one activation and then cleared. If minimising and
// maximising are both asked for, the window ends maximised, because that call comes later.
void frmMain::Form_Activate()
{
    Session &process = m_session;
    if (process.MinimiseOnActivate) {
        showMinimized();
        process.MinimiseOnActivate = false;
    }
    if (process.MaximiseOnActivate) {
        showMaximized();
        process.MaximiseOnActivate = false;
    }
    if (process.RefreshOnActivate) {
        // Cleared before the refresh, so an activation that happens during it does not start
        // another.
        process.RefreshOnActivate = false;
        ShowSelectedCategory();
    }
}

void frmMain::Form_Unload()
{
    if (m_unloaded)
        return;
    // Set before any work, so a further close, even one that arrives while this one is running,
    // does not write everything twice.
    m_unloaded = true;
    Session &process = m_session;
    DataFolder &files = process.data();
    const ErrorTrap trap(QStringLiteral("Problem exiting Lumbrook Seekwell."),
                         QStringLiteral("Error exiting Lumbrook Seekwell"));

    showProblems(m_collection.writeTree());
    // After the shown category was deleted no list is on show.
    Save_ListView_Items();
    if (process.BrowserWindowCreated) {
        // The closing frame must not bring this window back.
        disconnect(&process, &Session::mainWindowWanted, this, nullptr);
        m_windowOrder.closeOthersNewestFirst(this);
    }
    // The files are synchronised only when SyncNeeded is set. On failure the method returns at
    // once, so placement, tree state, configuration and backup are not written in this run.
    if (process.SyncNeeded && !showProblems(Synch_ListandTree_Files(files, m_categories))) {
        // Every file waits in the holding folders; the next start restores them.
        QCoreApplication::exit(EXIT_FAILURE);
        return;
    }
    // The place of a minimised window is not worth restoring, so the one stored earlier stays.
    if (!isMinimized())
        trap.step(storePlacement(*this));
    // The category is looked up again by key because it may have been deleted; null then makes
    // storeTreeState write an empty key.
    storeTreeState(m_categories, *tvTreeView, m_categories.find(m_shown.key()));
    const AppConfigData &c = process.AppConfig;
    showProblems(WriteConfig(files, c.FontSize, c.FontBold, c.ReservedFlag, c.PreviewResults,
                             QString(), QString()));
    makeBackup(trap);
}

void frmMain::makeBackup(const ErrorTrap &trap)
{
    // A size that cannot be read is reported, and the copy is still tried.
    const QFileInfo tree(m_session.file(DataFiles::TreeFile));
    // A missing file fails the step, which makes this true, and the copy is still tried. A file
    // that exists with 0 bytes gives false, so an empty tree does not replace the last backup.
    const bool hasContent = !trap.step(tree.isFile()) || tree.size() > 0;
    if (hasContent)
        trap.step(copyDataFile(m_session.data(), tree.filePath(),
                               m_session.file(DataFiles::TreeBackup)));
}

void frmMain::returnFromBrowser()
{
    // A minimised window is brought back; its activation maximises it.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

HelpWindow *frmMain::showHelp()
{
    // m_help is a QPointer and turns null when the help window is deleted, so a new one is made
    // then. An open one is reused and sent back to its start topic.
    if (!m_help)
        m_help = new HelpWindow(m_session.programFolder(), this);
    else
        m_help->showStartTopic();
    m_help->setEngineLine(engineDescription(m_session.ServiceUrls));
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
    return m_help;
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
    if (!m_session.EndingNow)
        Form_Unload();
    // Accepted in every case, so a failed unload does not keep the window open.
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

// Null is allowed and changes nothing. The ancestors are expanded from the parent up to the root,
// so that the row is visible before the view scrolls to it.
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

int frmMain::selectedSearchRow() const
{
    return lvListView->selectedRow();
}

void frmMain::selectSearchRow(int row)
{
    lvListView->selectRow(row);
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
    // A sort by another column than the name may have disabled this command; showing a category
    // brings it back.
    m_menus->mnuDelWeb->setEnabled(true);
    const SubjectCategory *node = selectedCategory();
    // With nothing current the root is selected, so the steps below have a category to work on.
    if (!node) {
        node = m_categories.root();
        selectCategory(node);
    }
    switchList(node->key);
    ListView_Title_Display();
    ShowSelectedSearch();
    tvTreeView->viewport()->update();
}

void frmMain::ListView_Title_Display()
{
    const SubjectCategory *node = selectedCategory();
    // The first argument is true for an empty list and also when no category is selected; the name
    // is then passed as an empty string if there is no node.
    lblTitle[1]->setText(listTitleText(m_shown.model().count() == 0 || !node, node ? node->text : QString()));
}

void frmMain::ApplyTreeStyle()
{
    const AppConfigData &config = m_session.AppConfig;
    setFontOf(tvTreeView, config.FontSize, config.FontBold);
    setColours(tvTreeView, Qt::white, TreeText);
}

void frmMain::Init_ListView()
{
    // Before the window is first laid out, the tree takes a quarter of its width.
    const bool laidOut = tvTreeView->isVisible();
    const double window = pixelsToTwips(width());
    // Before layout the width of the controls means nothing yet. A window of 12000 twips gives the
    // tree 3000 and the list 12000 - (3000 + 200) = 8800.
    const double tree = laidOut ? pixelsToTwips(tvTreeView->width()) : window / 4;
    const double list = laidOut ? pixelsToTwips(lvListView->width()) : window - (tree + 200);
    const int w = listColumnBase(tree, list);

    // The two visible columns take 66 and 30 hundredths of the base width, which leaves 4 over.
    lvListView->setColumnWidth(SearchListModel::NameColumn, twipsToPixels(0.66 * w));
    lvListView->setColumnWidth(SearchListModel::LastSearchColumn, twipsToPixels(0.30 * w));
    lvListView->setColumnWidth(SearchListModel::AddressColumn, 0);
    lvListView->setColumnHidden(SearchListModel::AddressColumn, true);

    const AppConfigData &config = m_session.AppConfig;
    setFontOf(lvListView, config.FontSize, config.FontBold);
    m_notes->setTextFont(config.FontSize, config.FontBold);
    // A double click runs the search; it never expands anything.
    lvListView->setExpandsOnDoubleClick(false);
}

void frmMain::Load_ListView_Items(const QString &key)
{
    showLoadedList(m_shown.load(key));
}

void frmMain::switchList(const QString &key)
{
    showLoadedList(m_shown.switchTo(key));
}

void frmMain::showLoadedList(const StoreResult &loaded)
{
    showProblems(loaded);
    if (m_shown.model().count() > 0)
        lvListView->selectRow(0);
    // While Form_Load is still running the focus is left alone; after that a newly shown list
    // takes it.
    if (m_session.MainFormLoaded)
        lvListView->setFocus();
    lvListView->viewport()->update();
}

void frmMain::Save_ListView_Items()
{
    showProblems(m_shown.save());
}

DisplayOptions frmMain::shownDisplayOptions() const
{
    const QFont listFont = lvListView->font();
    // Read from the controls, not from AppConfig, so the dialog starts from what is on screen.
    // isHidden gives the notes box's own setting, while isVisible would also be false when its
    // window is hidden.
    return {!m_notes->Text1->isHidden(), listFont.bold(), listFont.pointSize()};
}

void frmMain::applyDisplayOptions(const DisplayOptions &options)
{
    setControlFonts(options.pointSize, options.bold);
    dispWebNotes(options.preview);
}

void frmMain::mnuOptions_Click()
{
    // The dialog starts from the values now on screen and changes this window through the
    // callback.
    DialogOptions dialog(m_session, shownDisplayOptions(),
                         [this](const DisplayOptions &chosen) { applyDisplayOptions(chosen); }, this);
    Modal::exec(dialog);
}
