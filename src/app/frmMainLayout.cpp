// The main window's controls and their layout: toolbar row, title strip,
// tree, splitter, list, notes pane and status bar, placed by the rules in
// twips on every resize and at the end of every splitter drag.
#include "frmMain.h"

#include "app/SplitterHandle.h"
#include "browse/CategoryTreeView.h"
#include "browse/FindBox.h"
#include "browse/FocusedSelection.h"
#include "browse/MainLayout.h"
#include "browse/MainMenus.h"
#include "browse/NotesPane.h"
#include "browse/SearchListView.h"
#include "core/Session.h"
#include "core/Twips.h"
#include "platform/Colours.h"
#include "browser/ServiceAddress.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {
const QColor TitleText(0, 0, 96);
constexpr double ComboTop = 60;
constexpr double ComboWidth = 2800;
// Where the handle stands before the first layout clamps it.
constexpr double DesignHandleLeft = 3000;

QRect pixels(const TwipRect &r)
{
    return QRect(twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixels(r.width),
                 twipsToPixels(r.height));
}
} // namespace

void frmMain::buildControls()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("clientArea"));
    setCentralWidget(central);
    // Narrower than 3000 twips the window does not go.
    setMinimumWidth(twipsToPixels(3000));

    tbToolBar = new QToolBar(central);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbToolBar->setMovable(false);
    Combo1 = new QComboBox(central);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setToolTip(QStringLiteral(" Select a Lumbrook Software program "));
    connect(Combo1, &QComboBox::activated, this, &frmMain::Combo1_Click);
    Combo1->hide();
    m_findBox = new FindBox(m_index, central);
    connect(m_findBox, &FindBox::showWanted, this, &frmMain::showFound);
    connect(m_findBox, &FindBox::runWanted, this, [this](const FoundSearch &found) {
        showFound(found);
        runSelectedSearch();
    });
    auto *find = new QShortcut(QKeySequence::Find, this);
    find->setObjectName(QStringLiteral("findShortcut"));
    connect(find, &QShortcut::activated, m_findBox, &FindBox::start);

    picTitles = new QWidget(central);
    picTitles->setObjectName(QStringLiteral("picTitles"));
    for (int i = 0; i < 2; ++i) {
        lblTitle[i] = new QLabel(picTitles);
        lblTitle[i]->setObjectName(QStringLiteral("lblTitle%1").arg(i));
        lblTitle[i]->setAutoFillBackground(true);
        lblTitle[i]->setFrameShape(QFrame::Box);
        setColours(lblTitle[i], Qt::white, TitleText);
    }
    lblTitle[0]->setText(QStringLiteral(" Subject Categories"));
    lblTitle[1]->setText(QStringLiteral("Web Searches"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    tvTreeView = new CategoryTreeView(m_categories, *Timer1, central);
    connect(tvTreeView, &QTreeView::clicked, this, [this] {
        m_keyShow->stop();
        ShowSelectedCategory();
    });
    // A selection moved by keys shows its category after a short pause, so
    // that a held key does not load every category on its way; the focus
    // stays in the tree for the next key.
    m_keyShow = new QTimer(this);
    m_keyShow->setObjectName(QStringLiteral("keyShowTimer"));
    m_keyShow->setSingleShot(true);
    m_keyShow->setInterval(KeyShowDelayMs);
    connect(tvTreeView, &CategoryTreeView::movedByKeys, m_keyShow, qOverload<>(&QTimer::start));
    connect(m_keyShow, &QTimer::timeout, this, [this] {
        ShowSelectedCategory();
        tvTreeView->setFocus();
    });
    // Enter and Space show the selected category at once, with no pause.
    connect(tvTreeView, &CategoryTreeView::showWanted, this, [this] {
        m_keyShow->stop();
        ShowSelectedCategory();
        tvTreeView->setFocus();
    });
    // Delete and F2 give the menu's commands, with their own questions.
    connect(tvTreeView, &CategoryTreeView::deleteWanted, this,
            [this] { m_menus->mnuDelCat->trigger(); });
    connect(tvTreeView, &CategoryTreeView::renameWanted, this,
            [this] { m_menus->mnuRenameCat->trigger(); });
    connect(tvTreeView, &CategoryTreeView::searchDropped, this, &frmMain::searchDroppedOnTree);
    connect(tvTreeView, &CategoryTreeView::categoryDropped, this, &frmMain::categoryDroppedOnTree);

    lvListView = new SearchListView(m_shown.model(), central);
    // Which pane the keys act on shows in its selection's colour.
    FocusedSelection::follow(*tvTreeView);
    FocusedSelection::follow(*lvListView);
    connect(lvListView, &SearchListView::runWanted, this, &frmMain::runSelectedSearch);
    // In a list with no search, where a click on a category leaves the focus,
    // Delete and F2 act on that category.
    connect(lvListView, &SearchListView::deleteWanted, this, [this] {
        (m_shown.model().count() > 0 ? m_menus->mnuDelWeb : m_menus->mnuDelCat)->trigger();
    });
    connect(lvListView, &SearchListView::editWanted, this, [this] {
        (m_shown.model().count() > 0 ? m_menus->mnuEditWeb : m_menus->mnuRenameCat)->trigger();
    });
    connect(lvListView, &SearchListView::escapePressed, tvTreeView,
            &CategoryTreeView::clearDropMarking);
    connect(lvListView, &SearchListView::selectionTouched, this, [this] { ShowSelectedSearch(); });
    connect(lvListView, &SearchListView::sortWanted, this, &frmMain::SortByColumn);
    // A category dropped on the list: the mouse down selected it already.
    connect(lvListView, &SearchListView::categoryDropped, this, [this] { ShowSelectedCategory(); });

    m_notes = new NotesPane(central);
    m_notes->hide();

    imgSplitter = new SplitterHandle(central);
    imgSplitter->setGeometry(twipsToPixels(DesignHandleLeft), 0, twipsToPixels(150), 0);
    connect(imgSplitter, &SplitterHandle::pressed, this, &frmMain::imgSplitter_MouseDown);
    connect(imgSplitter, &SplitterHandle::moved, this, &frmMain::imgSplitter_MouseMove);
    connect(imgSplitter, &SplitterHandle::released, this, &frmMain::imgSplitter_MouseUp);
    picSplitter = new QWidget(central);
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter->setAutoFillBackground(true);
    setColours(picSplitter, QColor(128, 128, 128), QColor(128, 128, 128));
    picSplitter->hide();

    sbStatusBar = new QStatusBar(central);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setSizeGripEnabled(false);
    auto *guide = new QLabel(StatusKeyGuide, sbStatusBar);
    guide->setObjectName(QStringLiteral("keyGuide"));
    sbStatusBar->addWidget(guide, 1);

    setAcceptDrops(true);
}

double frmMain::windowWidthTwips() const
{
    return pixelsToTwips(frameGeometry().width());
}

void frmMain::SizeControls(double &x)
{
    // Each rule is plain arithmetic; placing controls cannot fail here.
    MainLayoutInput in;
    in.windowWidth = windowWidthTwips();
    in.innerHeight = pixelsToTwips(centralWidget()->height());
    in.handleLeft = x;
    in.preview = m_session.AppConfig.PreviewResults;
    in.toolbarVisible = !tbToolBar->isHidden();
    in.statusVisible = !sbStatusBar->isHidden();
    in.comboWidth = ComboWidth;
    in.toolbarButtonsWidth = pixelsToTwips(tbToolBar->sizeHint().width());
    m_layout = mainLayout(in);
    x = m_layout.treeWidth;

    TwipRect buttons = m_layout.toolbar;
    // Before the program list is shown, the buttons may take the whole row.
    if (m_session.MainFormLoaded)
        buttons.width = m_layout.buttonsWidth;
    tbToolBar->setGeometry(pixels(buttons));
    picTitles->setGeometry(pixels(m_layout.titles));
    lblTitle[0]->setGeometry(pixels(m_layout.title0));
    lblTitle[1]->setGeometry(pixels(m_layout.title1));
    if (m_session.MainFormLoaded)
        Combo1->setGeometry(pixels({m_layout.comboLeft, ComboTop, ComboWidth, 0}).adjusted(
            0, 0, 0, Combo1->sizeHint().height()));
    if (m_layout.findBox.width > 0) {
        m_findBox->setGeometry(pixels(m_layout.findBox).adjusted(0, 0, 0, Combo1->sizeHint().height()));
        m_findBox->show();
    } else {
        m_findBox->hide();
    }
    tvTreeView->setGeometry(pixels(m_layout.tree));
    sbStatusBar->setGeometry(pixels(m_layout.status));
    // A new size moves the pane; its search and page stay as they are.
    layOutNotesPane(m_session.AppConfig.PreviewResults);
    imgSplitter->setGeometry(pixels(m_layout.handle));
    imgSplitter->raise();
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    double x = pixelsToTwips(imgSplitter->x());
    SizeControls(x);
}

void frmMain::layOutNotesPane(bool show)
{
    const NotesPaneLayout pane = notesPaneLayout(m_layout.pane.list, m_layout.tree.height, show);
    m_layout.pane = pane;
    lvListView->setGeometry(pixels(pane.list));
    m_notes->applyLayout(pane);
}

void frmMain::dispWebNotes(bool show)
{
    layOutNotesPane(show);
    if (show)
        ShowSelectedSearch();
}

void frmMain::ShowSelectedSearch()
{
    // The preview follows the selected search; failures here are ignored.
    if (m_session.AppConfig.PreviewResults) {
        const int row = lvListView->selectedRow();
        if (m_shown.model().count() > 0 && row >= 0) {
            const QString &keywords = m_shown.model().at(row).keywords;
            m_notes->showSearch(keywords,
                                previewAddress(m_session.ServiceUrls, keywords));
        } else if (m_shown.model().count() == 0) {
            m_notes->showNothing();
        }
    }
    lvListView->setFocus();
}

void frmMain::TogglePreview()
{
    AppConfigData &config = m_session.AppConfig;
    config.PreviewResults = !config.PreviewResults;
    dispWebNotes(config.PreviewResults);
    ShowSelectedCategory();
}

void frmMain::imgSplitter_MouseDown()
{
    const QRect handle = imgSplitter->geometry();
    const double left = pixelsToTwips(handle.x());
    const double width = std::floor(pixelsToTwips(handle.width()) / 2);
    picSplitter->setGeometry(pixels({left, pixelsToTwips(handle.y()), width,
                                     std::max(0.0, pixelsToTwips(handle.height()) - 20)}));
    picSplitter->show();
    picSplitter->raise();
    SplitterMoving = true;
}

void frmMain::imgSplitter_MouseMove(int x)
{
    if (!SplitterMoving)
        return;
    const double pos = pixelsToTwips(imgSplitter->x()) + pixelsToTwips(x);
    picSplitter->move(twipsToPixels(splitterBarLeft(pos, windowWidthTwips())), picSplitter->y());
}

void frmMain::imgSplitter_MouseUp()
{
    double x = pixelsToTwips(picSplitter->x());
    SizeControls(x);
    picSplitter->hide();
    SplitterMoving = false;
}

void frmMain::setControlFonts(int pointSize, bool bold)
{
    for (QWidget *control : {static_cast<QWidget *>(lvListView), static_cast<QWidget *>(tvTreeView)})
        setFontOf(control, pointSize, bold);
    m_notes->setTextFont(pointSize, bold);
}
