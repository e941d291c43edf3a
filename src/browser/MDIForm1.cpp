#include "MDIForm1.h"

#include "core/Session.h"
#include "platform/ProgramIcon.h"
#include "browser/BrowserComponent.h"
#include "browser/SearchLaunch.h"
#include "browser/frmBrowser.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

namespace {
QAction *command(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}
} // namespace

MDIForm1::MDIForm1(Session &session) : m_session(session), m_area(new QMdiArea(this))
{
    setObjectName(QStringLiteral("MDIForm1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Caption);
    setWindowIcon(programIcon());
    m_area->setBackground(QApplication::palette().brush(QPalette::Dark));
    setCentralWidget(m_area);
    buildMenus();
}

MDIForm1 *MDIForm1::instance(const Session &session)
{
    return qobject_cast<MDIForm1 *>(session.Frame.data());
}

void MDIForm1::showBrowserWindow(Session &session, frmBrowser *window)
{
    MDIForm1 *frame = instance(session);
    const bool opening = !frame;
    if (opening) {
        frame = new MDIForm1(session);
        session.Frame = frame;
    }
    window->browser()->setNewWindowHandler([&session] { return OpenRequestedWindow(session); });
    connect(window, &frmBrowser::openOutsideWanted, frame,
            [&session](const QString &address) { OpenInOwnBrowser(session, address); });
    QMdiSubWindow *sub = frame->m_area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(programIcon());
    // The frame's Close Window has the closing keys; the window's own menu
    // having them too would make them ambiguous, so that neither worked.
    if (QMenu *menu = sub->systemMenu()) {
        for (QAction *action : menu->actions())
            action->setShortcuts({});
    }
    // Its size when restored or cascaded; maximised, it fills the frame.
    sub->resize(frame->usableSize());
    // An empty caption leaves the frame's own; the frame would otherwise keep
    // the window's caption before it.
    connect(sub, &QWidget::windowTitleChanged, frame, [frame, sub](const QString &caption) {
        if (caption.isEmpty() && sub->isMaximized() && frame->m_area->activeSubWindow() == sub)
            frame->setWindowTitle(Caption);
    });
    connect(sub, &QMdiSubWindow::windowStateChanged, frame,
            [frame, sub](Qt::WindowStates, Qt::WindowStates now) {
                if (!(now & (Qt::WindowMaximized | Qt::WindowMinimized)))
                    frame->keepUsable(sub);
            });
    // The window is in the frame before the frame is first shown.
    sub->showMaximized();
    frame->m_area->setActiveSubWindow(sub);
    // An inactive frame gives the focus back to where it last was when it
    // becomes active, which would make that window the active one again.
    window->setFocus();

    if (opening || !frame->isVisible() || frame->isMinimized())
        frame->showMaximized();
    frame->raise();
    frame->activateWindow();
}

QSize MDIForm1::usableSize() const
{
    // Two thirds of the frame's area; before the frame is first shown, of the
    // screen it opens maximised on.
    QSize space = m_area->viewport()->size();
    if (!isVisible()) {
        if (const QScreen *s = screen())
            space = s->availableGeometry().size();
    }
    return space * 2 / 3;
}

void MDIForm1::keepUsable(QMdiSubWindow *sub) const
{
    // A window restored to a size too small to show a page gets a usable one.
    const QSize space = m_area->viewport()->size();
    if (sub->width() < space.width() / 3 || sub->height() < space.height() / 3)
        sub->resize(usableSize());
}

void MDIForm1::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    connect(command(file, "mnuReturn", QStringLiteral("&Return to Main Window")),
            &QAction::triggered, this, &MDIForm1::mnuReturn_Click);
    file->addSeparator();
    // Closes the active browser window, with the keys a browser closes a tab with.
    QAction *closeWindow = command(file, "mnuCloseWindow", QStringLiteral("&Close Window"));
    closeWindow->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W)});
    connect(closeWindow, &QAction::triggered, m_area, &QMdiArea::closeActiveSubWindow);
    connect(command(file, "mnuCloseAll", QStringLiteral("Close &All")), &QAction::triggered, this,
            &MDIForm1::mnuCloseAll_Click);

    m_windowMenu = menuBar()->addMenu(QStringLiteral("&Window"));
    QMenu *w = m_windowMenu;
    connect(command(w, "mnuTileVertical", QStringLiteral("Arrange &Vertical")), &QAction::triggered,
            this, &MDIForm1::mnuTileVertical_Click);
    connect(command(w, "mnuTileHorizontal", QStringLiteral("Arrange &Horizontal")),
            &QAction::triggered, this, &MDIForm1::mnuTileHorizontal_Click);
    connect(command(w, "mnuCascade", QStringLiteral("&Cascade")), &QAction::triggered, this,
            &MDIForm1::mnuCascade_Click);
    w->addSeparator();
    connect(command(w, "mnuMinimizeAll", QStringLiteral("&Minimize All")), &QAction::triggered,
            this, &MDIForm1::mnuMinimizeAll_Click);
    connect(command(w, "mnuRestoreAll", QStringLiteral("&Restore All")), &QAction::triggered, this,
            &MDIForm1::mnuRestoreAll_Click);
    w->addSeparator();
    connect(command(w, "mnuCloseAll2", QStringLiteral("C&lose All")), &QAction::triggered, this,
            &MDIForm1::mnuCloseAll_Click);
    // The open browser windows are listed under the commands.
    connect(w, &QMenu::aboutToShow, this, &MDIForm1::fillWindowList);
}

void MDIForm1::fillWindowList()
{
    qDeleteAll(m_windowEntries);
    m_windowEntries.clear();
    const QList<QMdiSubWindow *> windows = m_area->subWindowList();
    if (!windows.isEmpty())
        m_windowEntries << m_windowMenu->addSeparator();
    int number = 0;
    for (QMdiSubWindow *sub : windows) {
        QAction *entry = m_windowMenu->addAction(
            QStringLiteral("&%1 %2").arg(++number).arg(sub->windowTitle()));
        entry->setCheckable(true);
        entry->setChecked(sub == m_area->activeSubWindow());
        connect(entry, &QAction::triggered, this, [this, sub] {
            sub->showNormal();
            m_area->setActiveSubWindow(sub);
        });
        m_windowEntries << entry;
    }
}

QList<frmBrowser *> MDIForm1::browserWindows() const
{
    QList<frmBrowser *> windows;
    for (QMdiSubWindow *sub : m_area->subWindowList()) {
        if (auto *browser = qobject_cast<frmBrowser *>(sub->widget()))
            windows << browser;
    }
    return windows;
}

void MDIForm1::returnToMainWindow()
{
    m_session.MaximiseOnActivate = true;
    emit m_session.mainWindowWanted();
}

void MDIForm1::mnuReturn_Click()
{
    returnToMainWindow();
}

void MDIForm1::mnuCloseAll_Click()
{
    close();
}

namespace {
// Side by side (columns) or one above another (rows), filling the area.
void tile(QMdiArea *area, bool sideBySide)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *sub : area->subWindowList()) {
        if (!sub->isMinimized())
            windows << sub;
    }
    if (windows.isEmpty())
        return;
    const QRect space = area->viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *sub = windows[i];
        sub->showNormal();
        if (sideBySide) {
            const int left = space.width() * i / n;
            sub->setGeometry(left, 0, space.width() * (i + 1) / n - left, space.height());
        } else {
            const int top = space.height() * i / n;
            sub->setGeometry(0, top, space.width(), space.height() * (i + 1) / n - top);
        }
    }
}

// Every window of the program but the main window (known by its name) and the frame.
QList<QWidget *> otherWindows(const MDIForm1 *frame)
{
    QList<QWidget *> windows;
    for (QMdiSubWindow *sub : frame->area()->subWindowList())
        windows << sub;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top != frame && top->objectName() != QLatin1String("frmMain")
            && !top->inherits("QMenu"))
            windows << top;
    }
    return windows;
}
} // namespace

void MDIForm1::mnuTileVertical_Click()
{
    tile(m_area, true);
}

void MDIForm1::mnuTileHorizontal_Click()
{
    tile(m_area, false);
}

void MDIForm1::mnuCascade_Click()
{
    // Each window at the usable size, one title bar's height below and right
    // of the one before, starting again at the top left when the next would
    // leave the area.
    const QSize size = usableSize();
    const QSize space = m_area->viewport()->size();
    const int step = qMax(8, style()->pixelMetric(QStyle::PM_TitleBarHeight));
    QPoint at(0, 0);
    for (QMdiSubWindow *sub : m_area->subWindowList(QMdiArea::StackingOrder)) {
        if (sub->isMinimized())
            continue;
        sub->showNormal();
        if (at.x() + size.width() > space.width() || at.y() + size.height() > space.height())
            at = QPoint(0, 0);
        sub->setGeometry(QRect(at, size));
        sub->raise();
        at += QPoint(step, step);
    }
    if (QMdiSubWindow *active = m_area->activeSubWindow())
        active->raise();
}

void MDIForm1::mnuMinimizeAll_Click()
{
    for (QWidget *window : otherWindows(this))
        window->showMinimized();
}

void MDIForm1::mnuRestoreAll_Click()
{
    for (QWidget *window : otherWindows(this))
        window->showNormal();
}

void MDIForm1::closeEvent(QCloseEvent *event)
{
    returnToMainWindow();
    // Each browser window closes with the frame.
    m_area->closeAllSubWindows();
    event->accept();
}
