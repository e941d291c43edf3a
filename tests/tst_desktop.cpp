// The windows under a real window manager: run by with_openbox.sh on a
// virtual X screen with Openbox, where maximising, minimising, stacking and
// focus are real. Window states are read back from X with xprop.
#include "LocalServer.h"
#include "WidgetTest.h"
#include "app/StartProgram.h"
#include "app/frmSplash.h"
#include "browse/FindBox.h"
#include "platform/SettingsStore.h"
#include "browser/MDIForm1.h"
#include "browser/ServiceAddress.h"
#include "browser/frmBrowser.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QTreeView>

namespace {
QString xprop(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), arguments);
    p.waitForFinished(5000);
    return QString::fromLatin1(p.readAllStandardOutput());
}

QString windowState(const QWidget &window)
{
    return xprop({QStringLiteral("-id"), QString::number(window.winId()),
                  QStringLiteral("_NET_WM_STATE"), QStringLiteral("WM_STATE")});
}

// Minimises a window and waits until the window manager has it hidden. A
// request made while the manager still handles the window's last change can
// be lost under load: it is made again, as a user would click again.
bool minimise(QWidget &window)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
        window.showMinimized();
        for (int i = 0; i < 10; ++i) {
            if (windowState(window).contains(QLatin1String("_NET_WM_STATE_HIDDEN")))
                return true;
            QTest::qWait(100);
        }
    }
    return false;
}

bool maximised(const QWidget &window)
{
    const QString state = windowState(window);
    return state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT"))
           && state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

// Mapped and not minimised.
bool shownNormally(const QWidget &window)
{
    const QString state = windowState(window);
    return state.contains(QLatin1String("window state: Normal"))
           && !state.contains(QLatin1String("_NET_WM_STATE_HIDDEN"));
}

// The X windows of the screen, bottom first, as the window manager stacks them.
QList<WId> stacking()
{
    const QString text = xprop({QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<WId> ids;
    const qsizetype hash = text.indexOf(u'#');
    if (hash < 0)
        return ids;
    for (const QString &id : text.mid(hash + 1).split(u',', Qt::SkipEmptyParts))
        ids << id.trimmed().toULongLong(nullptr, 16);
    return ids;
}

WId activeWindow()
{
    const QString text = xprop({QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    return text.mid(text.indexOf(u'#') + 1).trimmed().toULongLong(nullptr, 16);
}

// As a person's click does: through the window manager, which takes the
// request of a pager (xdotool) at once.
void activate(const QWidget &window)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window.winId())});
    p.waitForFinished(5000);
}

bool onTop(const QWidget &window)
{
    const QList<WId> order = stacking();
    return !order.isEmpty() && order.last() == window.winId();
}

MDIForm1 *frame()
{
    return MDIForm1::instance(TestFolder::session());
}

QMdiSubWindow *subOf(const frmBrowser *window)
{
    return qobject_cast<QMdiSubWindow *>(window->parentWidget());
}

// A usable window shows a page: at least half the usable size each way.
bool usable(const QMdiSubWindow *sub)
{
    const QSize want = frame()->usableSize();
    return sub->isVisible() && !sub->isMinimized() && sub->width() >= want.width() / 2
           && sub->height() >= want.height() / 2;
}

struct Started
{
    LocalServer server;
    StartProgram start{TestFolder::session()};
    frmMain *main = nullptr;

    Started()
    {
        writeUsedInstallation();
        TestFolder::write("SearchFiles/kB.dat", "\"First\",\"first words\",\"\"\r\n"
                                                "\"Second\",\"second words\",\"\"\r\n");
        SettingsStore::save(ProgramTitle, "Settings", "SearchServiceBase", server.base());
        QCOMPARE(start.run(), StartProgram::Outcome::Started);
        main = start.mainWindow();
    }
    void runSearch(int row)
    {
        main->selectCategory(main->categories().find("kB"));
        main->ShowSelectedCategory();
        control<QTreeView>(*main, "lvListView")->setCurrentIndex(main->searches().index(row, 0));
        activate(*main);
        control<QAction>(*main, "mBrowser")->trigger();
    }
};
} // namespace

class TestDesktop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server with a window manager (with_openbox.sh)");
        if (!xprop({QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                 .contains(QLatin1String("window id")))
            QSKIP("no window manager runs");
    }
    // The main window opens maximised, and stays so when the preview's
    // browser view first appears later.
    void theMainWindowOpensMaximised_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::newRow("preview on") << true;
        QTest::newRow("preview off, then on") << false;
    }
    void theMainWindowOpensMaximised()
    {
        QFETCH(bool, preview);
        TestFolder folder;
        if (!preview)
            TestFolder::write("ConfigSEARCH.dat", "12,#FALSE#,#FALSE#,#FALSE#,\"\",\"\"\r\n");
        Started s;
        QVERIFY(QTest::qWaitForWindowExposed(s.main));
        QTRY_VERIFY(maximised(*s.main));
        if (!preview) {
            s.main->TogglePreview();
            auto *view = control<QWidget>(*s.main, "WebBrowserPreview");
            QTRY_VERIFY(view->isVisible());
            // The first page of the preview has come.
            QTRY_VERIFY(!s.server.requestsFor("/seekwellPHP/Alpha%20XML").isEmpty());
            QTest::qWait(500); // a window made anew would lose its state by now
            QVERIFY(maximised(*s.main));
        }
        s.main->hide();
    }

    // Each step of the frame, from two searches to closing it: the window
    // states read from X and the browser windows' sizes.
    void aWalkThroughTheFrame()
    {
        TestFolder folder;
        Started s;
        QVERIFY(QTest::qWaitForWindowExposed(s.main));

        s.runSearch(0);
        QTRY_VERIFY(frame() && frame()->isVisible());
        QTRY_VERIFY(maximised(*frame()));
        const QList<frmBrowser *> one = frame()->browserWindows();
        QCOMPARE(one.size(), 1);

        // Back to the main window, and a second search.
        activate(*s.main);
        QTRY_COMPARE(activeWindow(), s.main->winId());
        s.runSearch(1);
        QTRY_COMPARE(frame()->browserWindows().size(), 2);
        frmBrowser *second = frame()->browserWindows().last();
        QTRY_COMPARE(activeWindow(), frame()->winId());
        QTRY_COMPARE(frame()->area()->activeSubWindow(), subOf(second));
        QVERIFY(subOf(second)->isMaximized());
        QCOMPARE(subOf(second)->size(), frame()->area()->viewport()->size());
        QTRY_COMPARE(frame()->windowTitle(), QStringLiteral("Lumbrook Web Search - [Second]"));
        QVERIFY(onTop(*frame()));
        QVERIFY(maximised(*frame()));

        const struct
        {
            const char *command;
            std::function<bool(QMdiSubWindow *)> each;
        } steps[] = {
            {"mnuCascade", [](QMdiSubWindow *sub) { return usable(sub) && !sub->isMaximized(); }},
            {"mnuMinimizeAll", [](QMdiSubWindow *sub) { return sub->isMinimized(); }},
            {"mnuRestoreAll", [](QMdiSubWindow *sub) { return usable(sub) && !sub->isMaximized(); }},
            {"mnuTileVertical",
             [](QMdiSubWindow *sub) {
                 const QSize area = frame()->area()->viewport()->size();
                 return qAbs(sub->width() - area.width() / 2) <= 1 && sub->height() == area.height();
             }},
        };
        for (const auto &step : steps) {
            control<QAction>(*frame(), step.command)->trigger();
            for (QMdiSubWindow *sub : frame()->area()->subWindowList())
                QTRY_VERIFY2(step.each(sub), step.command);
        }
        // A window's own Restore after maximising gives a usable window too.
        QMdiSubWindow *sub = subOf(second);
        sub->showMaximized();
        sub->showNormal();
        QTRY_VERIFY(usable(sub));

        // Return to Main Window brings a minimised main window back, maximised.
        QVERIFY(minimise(*s.main));
        control<QAction>(*frame(), "mnuReturn")->trigger();
        QTRY_VERIFY(shownNormally(*s.main));
        QTRY_VERIFY(maximised(*s.main));
        QTRY_VERIFY(onTop(*s.main));

        // Closing the frame does the same.
        QVERIFY(minimise(*s.main));
        frame()->close();
        QTRY_VERIFY(!frame());
        QTRY_VERIFY(shownNormally(*s.main));
        QTRY_VERIFY(maximised(*s.main));
        s.main->hide();
    }

    // The find's rows show both their lines on a real display: the search,
    // and under it the path of its category.
    void findRowsShowTheirPaths()
    {
        TestFolder folder;
        Started s;
        activate(*s.main);
        QTRY_VERIFY(s.main->searchIndex().isReady());
        auto *box = control<FindBox>(*s.main, "findBox");
        box->start();
        QTest::keyClicks(box, "words");
        QTRY_VERIFY(box->resultList()->isVisible());
        QListView *list = box->resultList();
        const QRect row = list->visualRect(list->model()->index(0, 0));
        QVERIFY(row.height() >= 2 * list->fontMetrics().lineSpacing());
        QVERIFY(row.width() <= list->viewport()->width());
        s.main->hide();
    }

    // A message box of the start shows on top of everything; the splash
    // steps aside while it is up and comes back after.
    void aStartUpBoxIsOnTop()
    {
        TestFolder folder;
        MessageBox::stopRecording();
        frmSplash splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        bool checked = false;
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
            QWidget *box = QApplication::activeModalWidget();
            QTRY_VERIFY(onTop(*box));
            QVERIFY(!splash.isVisible());
            checked = true;
            box->close();
        });
        MessageBox::show(QStringLiteral("Problem starting Lumbrook Seekwell."),
                         QStringLiteral("Error loading Lumbrook Seekwell"), MessageBox::Critical);
        QVERIFY(checked);
        QVERIFY(splash.isVisible());
    }
};

LUMBROOK_WIDGET_TEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
