/*
 * Lists the searches of one category in a single visible column and launches the one picked.
 * Form_Load() sets up the columns and fills the model once; a double click or Enter then reaches
 * pick() through the event filter. LaunchSelectedSearch() either starts the default browser, after
 * which finished() is emitted, or opens a frmBrowser while this window hides. The browser path and
 * service addresses are read from the session at launch, so they must be set before a search is
 * picked.
 */
#include "ViewerWindow.h"

#include "core/MessageTitles.h"
#include "core/Session.h"
#include "core/Twips.h"
#include "platform/Colours.h"
#include "platform/ErrorTrap.h"
#include "browser/ServiceAddress.h"
#include "core/SearchSite.h"
#include "store/DataFolders.h"
#include "store/SearchFile.h"
#include "store/TextRules.h"
#include "viewer/ViewerBrowser.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QTreeView>

namespace viewer {

frmMain::frmMain(Session &session, const QString &key, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_session(session), m_key(key), lvListView(new QTreeView(this)), sbStatusBar(new QStatusBar(this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Lumbrook - Web Search Viewer"));
    setAutoFillBackground(true);
    setColours(this, QColor(0, 0, 128), Qt::white);
    lvListView->setObjectName(QStringLiteral("lvListView"));
    // The navy is the window's; the list keeps the usual colours.
    const QPalette usual = QApplication::palette(lvListView);
    setColours(lvListView, usual.color(QPalette::Base), usual.color(QPalette::Text));
    lvListView->setModel(&m_searches);
    lvListView->setRootIsDecorated(false);
    lvListView->setUniformRowHeights(true);
    lvListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvListView->setSelectionMode(QAbstractItemView::SingleSelection);
    lvListView->setExpandsOnDoubleClick(false);
    // Key presses arrive at the list itself but mouse events at its viewport, so eventFilter() has
    // to watch both.
    lvListView->installEventFilter(this);
    lvListView->viewport()->installEventFilter(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->showMessage(key);
    resize(twipsToPixels(4680), twipsToPixels(4890));
    // Centring uses the window's size, so it must follow resize(). Without a screen the position
    // is left alone.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The columns are made from the list's width: lay it out first.
    layOut();
}

void frmMain::Form_Load()
{
    if (m_loaded)
        return;
    Init_ListView();
    Load_ListView_Items(m_key);
    // Set last, so that Load_ListView_Items() leaves the focus alone during this first fill and
    // takes it on later calls.
    m_loaded = true;
}

void frmMain::Init_ListView()
{
    QHeaderView *header = lvListView->header();
    header->setStretchLastSection(false);
    m_searches.setHeaders({QStringLiteral("Web Site Name"), QStringLiteral("Last Access"),
                           QStringLiteral("Address")});
    // The list needs its width by now, which is why the constructor calls layOut(). A window 312
    // pixels wide without a frame gives a list of 306 and a column of 303.
    lvListView->setColumnWidth(0, qRound(0.99 * lvListView->width()));
    for (int column : {1, 2}) {
        lvListView->setColumnWidth(column, 0);
        lvListView->setColumnHidden(column, true);
    }
    QFont font = lvListView->font();
    font.setBold(true);
    lvListView->setFont(font);
}

void frmMain::Load_ListView_Items(const QString &baseName)
{
    // Cleared before reading, so that an early return leaves an empty list and not the rows of an
    // earlier load.
    m_searches.clear();
    StoreResult result;
    const std::optional<SearchList> items = LoadSearchList(
        m_session.data(), baseName, result, DamagedRecords::StopAtFirst);
    if (!items)
        return;
    // The viewer's own message, once for the file.
    const ErrorTrap trap(QStringLiteral("Problem loading Web Search data."), MessageTitles::Serious);
    // When step() gives false, the records that were read are still listed, and only an empty list
    // ends the load here.
    if (!trap.step(result.ok()) && items->isEmpty())
        return;
    m_searches.setItems(*items);
    if (m_searches.count() > 0)
        lvListView->setCurrentIndex(m_searches.index(0, 0));
    if (m_loaded)
        lvListView->setFocus();
}

bool frmMain::LaunchSelectedSearch()
{
    const Session &process = m_session;
    const QModelIndex current = lvListView->currentIndex();
    // With no current row the keywords stay empty, and the launch goes ahead with them.
    const QString keywords = m_searches.count() > 0 && current.isValid()
                                 ? m_searches.at(current.row()).keywords
                                 : QString();
    if (!process.KnownBrowser) {
        // The viewer's own window, at the address the main program would open.
        auto *window = new frmBrowser(m_session.programFolder());
        window->StartingAddress = resultsAddress(process.ServiceUrls, keywords);
        window->showMaximized();
        return false;
    }
    // One argument, exactly as stored; a leading "-" would read as an option.
    // A search that names its engine goes there: the browser would search the
    // bare text with an engine of its own.
    const QString terms = SearchSite::terms(keywords);
    // "-cats" is passed as " -cats", while "cats" goes unchanged. The address chosen below
    // replaces either form.
    QString argument = terms.startsWith(u'-') ? u' ' + terms : terms;
    if (!SearchSite::site(keywords).isEmpty() && !runsOnService(process.ServiceUrls, keywords))
        argument = resultsAddress(process.ServiceUrls, keywords);
    // No shell is involved, so spaces and quotes in the argument need no escaping, and the
    // detached browser outlives the viewer. A failed start is reported, but the method still
    // returns true and the viewer ends.
    if (!QProcess::startDetached(process.DefaultBrowserPath, {argument}))
        MessageBox::show(QStringLiteral("Problem launching the Web Browser."),
                         MessageTitles::Serious, MessageBox::Critical);
    return true;
}

void frmMain::pick()
{
    // The program connects finished() to its quit through a queued connection, so the event filter
    // returns before the event loop ends.
    if (LaunchSelectedSearch())
        emit finished();
    else
        hide(); // the browser window keeps the viewer running until it closes
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // The click's position is not tested: the current row is what runs. Returning true keeps the
    // event from the list's own handling.
    if (watched == lvListView->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        pick();
        return true;
    }
    if (watched == lvListView && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void frmMain::layOut()
{
    // The frame's size includes the title bar and borders once the window is shown. With an outer
    // height of 350, an inner height of 326 and a status bar of 22, the list gets min(350, 304) =
    // 304. Column widths are not touched here, so the column keeps what Init_ListView() gave it.
    const QRect outer = frameGeometry();
    const int statusHeight = sbStatusBar->sizeHint().height();
    sbStatusBar->setGeometry(0, height() - statusHeight, width(), statusHeight);
    // The list takes the outer height, less the status bar that covers its foot.
    lvListView->setGeometry(0, 0, qRound(0.98 * outer.width()),
                            qMax(0, qMin(outer.height(), height() - statusHeight)));
    lvListView->viewport()->update();
}

} // namespace viewer
