#include "MDIForm1.h"

#include "core/ProcessState.h"
#include "search/frmBrowser.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>

namespace {
QPointer<MDIForm1> &openFrame()
{
    static QPointer<MDIForm1> frame;
    return frame;
}

QAction *command(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}
} // namespace

MDIForm1::MDIForm1() : m_area(new QMdiArea(this))
{
    setObjectName(QStringLiteral("MDIForm1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lumbrook Web Search"));
    m_area->setBackground(QApplication::palette().brush(QPalette::Dark));
    setCentralWidget(m_area);
    buildMenus();
}

MDIForm1 *MDIForm1::instance()
{
    return openFrame().data();
}

void MDIForm1::showBrowserWindow(frmBrowser *window)
{
    if (!openFrame())
        openFrame() = new MDIForm1;
    MDIForm1 *frame = openFrame();
    if (!frame->isVisible())
        frame->showMaximized();
    QMdiSubWindow *sub = frame->m_area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    frame->m_area->setActiveSubWindow(sub);
    frame->raise();
    frame->activateWindow();
}

void MDIForm1::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("File"));
    connect(command(file, "mnuReturn", QStringLiteral("Return to Main Window")),
            &QAction::triggered, this, &MDIForm1::mnuReturn_Click);
    file->addSeparator();
    connect(command(file, "mnuCloseAll", QStringLiteral("Close All")), &QAction::triggered, this,
            &MDIForm1::mnuCloseAll_Click);

    m_windowMenu = menuBar()->addMenu(QStringLiteral("Window"));
    QMenu *w = m_windowMenu;
    connect(command(w, "mnuTileVertical", QStringLiteral("Arrange Vertical")), &QAction::triggered,
            this, &MDIForm1::mnuTileVertical_Click);
    connect(command(w, "mnuTileHorizontal", QStringLiteral("Arrange Horizontal")),
            &QAction::triggered, this, &MDIForm1::mnuTileHorizontal_Click);
    connect(command(w, "mnuCascade", QStringLiteral("Cascade")), &QAction::triggered, this,
            &MDIForm1::mnuCascade_Click);
    w->addSeparator();
    connect(command(w, "mnuMinimizeAll", QStringLiteral("Minimize All")), &QAction::triggered,
            this, &MDIForm1::mnuMinimizeAll_Click);
    connect(command(w, "mnuRestoreAll", QStringLiteral("Restore All")), &QAction::triggered, this,
            &MDIForm1::mnuRestoreAll_Click);
    w->addSeparator();
    connect(command(w, "mnuCloseAll2", QStringLiteral("Close All")), &QAction::triggered, this,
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
    Process().MaximiseOnActivate = true;
    if (QWidget *main = Process().MainWindow) {
        main->show();
        main->raise();
        main->activateWindow();
    }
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

// Every window of the program but the main window and the frame.
QList<QWidget *> otherWindows(const MDIForm1 *frame)
{
    QList<QWidget *> windows;
    for (QMdiSubWindow *sub : frame->area()->subWindowList())
        windows << sub;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top != frame && top != Process().MainWindow.data()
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
    m_area->cascadeSubWindows();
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
