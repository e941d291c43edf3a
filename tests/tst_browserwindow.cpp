/*
 * Drives the browser windows end to end: a search started in the main window, or an address opened
 * directly, loads in a frmBrowser inside the MDIForm1 frame. A local server answers the pages and
 * records the request lines, so the tests compare exact addresses and counts. Loading, closing and
 * activation finish through the event loop, so results are awaited with the QTRY macros, and a
 * short fixed wait comes before checks that nothing happened. Dialogs are answered by a handler
 * that must be set before the call that opens them. The session and the frame are shared state;
 * each test creates its TestFolder before anything that uses them.
 */
#include "LocalServer.h"
#include "WidgetTest.h"
#include "browser/BrowserComponent.h"
#include "browser/MDIForm1.h"
#include "browser/SearchLaunch.h"
#include "browser/ServiceAddress.h"
#include "browser/frmBrowser.h"
#include "platform/ProgramIcon.h"
#include "store/TextRules.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeView>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <csignal>

namespace {
const QByteArray ResultsPath = "/seekwellPHP/Alpha%20JSON%20v14.php?sKeyword=";
// The part of the address shared by all searches; requestsFor() takes it and returns the whole
// matching request lines, so keywords can differ between them.
const QByteArray Results = "/seekwellPHP/Alpha%20JSON";

// A used installation whose searches go to the test's own server.
struct Fixture
{
    // Declared before the main window so that it is destroyed after it: members go in reverse
    // order, and the server outlives the window that uses it.
    LocalServer server;
    std::unique_ptr<frmMain> main;

    Fixture()
    {
        // Needs a live TestFolder, since the files are written into it. Files and service
        // addresses are set up before the main window is loaded, so nothing is loaded against the
        // real service.
        writeUsedInstallation();
        TestFolder::write("SearchFiles/kB.dat", "\"Ask\",\"what?why & how\",\"\"\r\n"
                                                "\"Slow\",\"slow page\",\"\"\r\n");
        TestFolder::session().ServiceUrls = serviceUrlsFor(server.base());
        main = loadedMainWindow();
        main->show();
    }
    void show(const char *key)
    {
        // Selecting the category alone is not enough; the second call makes its searches the ones
        // shown, which selectRow() then indexes.
        main->selectCategory(main->categories().find(key));
        main->ShowSelectedCategory();
    }
    void selectRow(int row)
    {
        control<QTreeView>(*main, "lvListView")->setCurrentIndex(main->searches().index(row, 0));
    }
    // Goes through the menu action, so the current row of the list decides which search runs.
    void run() { control<QAction>(*main, "mBrowser")->trigger(); }
};

// Null when no frame is open, which several tests rely on. Ask again after anything that may close
// the frame instead of keeping the pointer.
MDIForm1 *frame()
{
    return MDIForm1::instance(TestFolder::session());
}
} // namespace

class TestBrowserWindow : public QObject
{
    Q_OBJECT
private slots:
    void aSearchLoadsItsAddressOnce()
    {
        // The last-search text is precise to the minute. If the minute changed between the run and
        // the comparison below, the two texts would differ.
        awayFromTheMinuteEdge();
        TestFolder folder;
        Fixture f;
        f.show("kB");
        f.selectRow(0);
        f.run();

        QVERIFY(frame() && frame()->isVisible());
        // The frame's caption, with its maximised window's in brackets.
        QVERIFY(frame()->windowTitle().startsWith(QStringLiteral("Lumbrook Web Search")));
        QCOMPARE(frame()->browserWindows().size(), 1);
        frmBrowser *window = frame()->browserWindows().first();
        QCOMPARE(TestFolder::session().CurrentBrowserWindow.data(), window);
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Ask"));
        // The part before "?", each other character its own "%20", byte for byte.
        QTRY_COMPARE(f.server.requestsFor(Results),
                     QList<QByteArray>{"GET " + ResultsPath + "what HTTP/1.1"});
        QVERIFY(frame()->area()->subWindowList().first()->isMaximized());
        // Stamped now; the keyword text stays whole.
        QCOMPARE(f.main->searches().at(0).lastSearch, LastSearchText(QDateTime::currentDateTime()));
        QCOMPARE(f.main->searches().at(0).keywords, QStringLiteral("what?why & how"));
        // The stamp is on the disk at once.
        QVERIFY(TestFolder::read("SearchFiles/" + f.main->currentCategoryKey() + ".dat")
                    .contains(f.main->searches().at(0).lastSearch.toUtf8()));
        // The history records the address as loaded, with "what" only, although the stored
        // keywords keep the text after the question mark.
        QCOMPARE(window->history(), QStringList{f.server.base() + ResultsPath + "what"});
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void theCaptionShowsTheLoading()
    {
        TestFolder folder;
        Fixture f;
        f.show("kB");
        f.selectRow(1);
        f.run();
        frmBrowser *window = frame()->browserWindows().first();
        // Busy as soon as the run returns, before any event is handled.
        QVERIFY(window->browser()->Busy());
        QTRY_COMPARE(window->windowTitle(), frmBrowser::LoadingCaption);
        QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), QStringLiteral("Slow"), 5000);
        QVERIFY(!window->browser()->Busy());
        // The timer may tick once more after the load; the caption is compared again once it has
        // stopped, to show that no late tick overwrote it.
        QTRY_VERIFY(!control<QTimer>(*window, "timTimer")->isActive());
        QCOMPARE(window->windowTitle(), QStringLiteral("Slow"));
        QCOMPARE(f.server.requestsFor(Results), QList<QByteArray>{"GET " + ResultsPath + "slow%20page HTTP/1.1"});
    }

    void twoRunsGiveTwoWindows()
    {
        TestFolder folder;
        Fixture f;
        f.show("kA");
        auto *list = control<QTreeView>(*f.main, "lvListView");
        // Return runs the row that is current after show(); the first request below, "owl facts",
        // shows that this is row 0.
        QTest::keyClick(list, Qt::Key_Return);
        f.selectRow(1);
        // Item views take mouse events on their viewport, so the click is sent there, in the
        // middle of the row's rectangle.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                           list->visualRect(f.main->searches().index(1, 0)).center());
        QCOMPARE(frame()->browserWindows().size(), 2);
        // The newest is the one on top, maximised.
        QCOMPARE(frame()->area()->activeSubWindow()->widget(), frame()->browserWindows().last());
        QVERIFY(frame()->area()->activeSubWindow()->isMaximized());
        QTRY_COMPARE(f.server.requestsFor(Results).size(), 2);
        // Requests are listed in order of arrival. Two blanks between "lion" and "tiger" must stay
        // two "%20", not be merged into one.
        QCOMPARE(f.server.requestsFor(Results),
                 (QList<QByteArray>{"GET " + ResultsPath + "owl%20facts HTTP/1.1",
                                    "GET " + ResultsPath + "lion%20%20tiger HTTP/1.1"}));
        QStringList titles;
        for (frmBrowser *window : frame()->browserWindows()) {
            // Each window loads at its own pace, so its title is read only once the loading
            // caption has gone.
            QTRY_VERIFY(window->windowTitle() != frmBrowser::LoadingCaption);
            titles << window->windowTitle();
        }
        QCOMPARE(titles, (QStringList{"Owls", "Cats, big"}));

        // The Window menu lists them.
        QMenu *windowMenu = frame()->menuBar()->actions().at(1)->menu();
        // The menu is never really opened here, so the signal that brings its window list up to
        // date is sent by hand.
        emit windowMenu->aboutToShow();
        QStringList entries;
        for (QAction *action : windowMenu->actions()) {
            // The fixed commands carry object names, such as mnuCascade; the entries without one
            // are the listed windows.
            if (!action->isSeparator() && action->objectName().isEmpty())
                entries << action->text();
        }
        QCOMPARE(entries, (QStringList{"&1 Owls", "&2 Cats, big"}));
    }

    void anEmptyListOpensABlankWindow()
    {
        TestFolder folder;
        Fixture f;
        f.show("kA1"); // no searches
        f.run();
        frmBrowser *window = frame()->browserWindows().first();
        QCOMPARE(window->windowTitle(), QStringLiteral("Browser Window"));
        QVERIFY(window->history().isEmpty());
        QVERIFY(!control<QTimer>(*window, "timTimer")->isActive());
        // A request that should not happen cannot be waited for, so a stray one is given time to
        // reach the server before the check.
        QTest::qWait(200);
        QVERIFY(f.server.requestsFor(Results).isEmpty());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void aFailedLaunchSaysSo()
    {
        TestFolder folder;
        Fixture f;
        f.show("kA");
        // An invalid index leaves the list without a current row although the category has
        // searches, unlike the empty list, which opens a blank window.
        control<QTreeView>(*f.main, "lvListView")->setCurrentIndex({}); // no search to run
        f.run();
        QCOMPARE(MessageBox::shownTexts(), QStringList{"Problem launching the Web Browser."});
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Serious Program Error"));
        QVERIFY(!frame());
        // The old stamp is still there: a launch that fails does not count as a search.
        QCOMPARE(f.main->searches().at(0).lastSearch, QStringLiteral("Tue, Sep 2, 2014 16:53"));
    }

    void theHistoryMovesAnAddressToTheTop()
    {
        TestFolder folder;
        LocalServer server;
        const QString a = server.base() + "/seekwellPHP/a%20b?sKeyword=x";
        const QString b = server.base() + "/other";
        frmBrowser *window = OpenBrowserWindow(TestFolder::session(), a, "Title");
        QTRY_COMPARE(window->history(), QStringList{a});
        window->browser()->Navigate(b);
        QTRY_COMPARE(window->history(), (QStringList{b, a}));
        window->browser()->Navigate(a);
        // Visiting a again moves it up instead of adding it twice: the list goes from [a] to [b,
        // a] to [a, b].
        QTRY_COMPARE(window->history(), (QStringList{a, b}));
        // The caption given at opening stays through later navigation, though the pages have
        // titles of their own.
        QCOMPARE(window->windowTitle(), QStringLiteral("Title"));
        // The component's own history: back and forward, and quietly nothing at the ends.
        QVERIFY(!window->browser()->GoForward());
        // The engine keeps both visits, a, b, a, so one step back from the end is b, while the
        // window's own list holds each address once.
        QVERIFY(window->browser()->GoBack());
        QTRY_COMPARE(window->browser()->LocationURL(), b);
        QCOMPARE(window->browser()->LocationName(), QStringLiteral("Page /other"));
    }

    void saveAsAsksAndKeepsTheProgramFolder()
    {
        TestFolder folder;
        LocalServer server;
        frmBrowser *window = OpenBrowserWindow(TestFolder::session(), server.base() + "/saved", "Saved");
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Saved"));
        QDir().mkdir("elsewhere");
        const QString target = folder.path() + "/elsewhere/page.htm";
        bool asked = false;
        // The handler plays the user and must be in place first, because the dialog is opened
        // inside SaveAsPrompt().
        Modal::setHandler([&](QDialog &dialog) {
            auto *files = qobject_cast<QFileDialog *>(&dialog);
            // A failing check here leaves only the lambda, not the test; the flag set further down
            // lets the test itself see that the handler got that far.
            QVERIFY(files && files->acceptMode() == QFileDialog::AcceptSave);
            QCOMPARE(files->directory().absolutePath(), folder.path());
            asked = true;
            // A file dialog may leave the process in the folder it showed.
            QDir::setCurrent(folder.path() + "/elsewhere");
            files->selectFile(target);
            // QFileDialog declares accept() protected, so it is reached through the public slot of
            // QDialog; the call still ends in the file dialog's override.
            static_cast<QDialog *>(files)->accept();
        });
        window->browser()->SaveAsPrompt(folder.path());
        Modal::setHandler({});
        QVERIFY(asked);
        // The engine writes the page after the prompt has returned, so the file is awaited until
        // it has content.
        QTRY_VERIFY(QFileInfo(target).size() > 0);
        QVERIFY(TestFolder::read(target).contains("results"));

        // Cancelled: nothing is written.
        QVERIFY(QFile::remove(target));
        Modal::setHandler([&](QDialog &dialog) { dialog.reject(); });
        window->browser()->SaveAsPrompt(folder.path());
        Modal::setHandler({});
        QTest::qWait(200);
        QVERIFY(!QFileInfo::exists(target));
    }

    void printAsksFirst()
    {
        TestFolder folder;
        LocalServer server;
        frmBrowser *window = OpenBrowserWindow(TestFolder::session(), server.base() + "/printed", "Printed");
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Printed"));
        QString asked;
        Modal::setHandler([&](QDialog &dialog) {
            // The class name is noted while the dialog exists; rejecting it then means that
            // nothing is printed.
            asked = dialog.metaObject()->className();
            dialog.reject();
        });
        window->browser()->PrintPrompt();
        Modal::setHandler({});
        QCOMPARE(asked, QStringLiteral("QPrintDialog"));

        // The window closed while it prints: the job still ends in its file,
        // and the printer is let go then (a sanitizer run reports a leak).
        Modal::setHandler([&](QDialog &dialog) {
            // Depends on the object name of a line edit inside Qt's own print dialog. The ".pdf"
            // path sends the job to a file, so no printer is needed.
            auto *file = dialog.findChild<QLineEdit *>("filename");
            QVERIFY(file);
            file->setText(folder.path() + "/printed.pdf");
            dialog.accept();
        });
        window->browser()->PrintPrompt();
        Modal::setHandler({});
        // A QPointer turns null when its object is destroyed, so the wait below proves that the
        // window is gone, not merely hidden, before the file is checked.
        QPointer<frmBrowser> closing(window);
        frame()->area()->activeSubWindow()->close();
        QTRY_VERIFY(!closing);
        QTRY_VERIFY_WITH_TIMEOUT(TestFolder::read(folder.path() + "/printed.pdf").startsWith("%PDF"), 10000);
    }

    void aSilentPageRaisesNoDialogs()
    {
        TestFolder folder;
        LocalServer server;
        frmBrowser *window = OpenBrowserWindow(TestFolder::session(), server.base() + "/alert", "Alert");
        QVERIFY(window->browser()->isSilent());
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Alert"));
        // The title shows that the page has loaded; the extra wait gives a script dialog time to
        // appear if one were going to.
        QTest::qWait(100);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void frameCommands()
    {
        TestFolder folder;
        Fixture f;
        f.show("kA");
        f.run();
        f.run();
        f.run();
        MDIForm1 *fr = frame();
        const QRect space = fr->area()->viewport()->rect();
        // Taken once, in order of creation, so index i stands for the same window in all the
        // checks that follow.
        QList<QMdiSubWindow *> subs = fr->area()->subWindowList();
        QCOMPARE(subs.size(), 3);

        fr->findChild<QAction *>("mnuTileVertical")->trigger();
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(subs[i]->geometry().height(), space.height());
            // Three windows share the width, and integer division may be off by a pixel. With a
            // width of 1000 the left edges are expected at 0, 333 and 666, and each width within
            // one of 333.
            QVERIFY(qAbs(subs[i]->geometry().width() - space.width() / 3) <= 1);
            QVERIFY(qAbs(subs[i]->geometry().left() - i * space.width() / 3) <= 1);
        }
        fr->findChild<QAction *>("mnuTileHorizontal")->trigger();
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(subs[i]->geometry().width(), space.width());
            QVERIFY(qAbs(subs[i]->geometry().top() - i * space.height() / 3) <= 1);
        }
        fr->findChild<QAction *>("mnuCascade")->trigger();
        QVERIFY(subs[1]->geometry().topLeft() != subs[0]->geometry().topLeft());

        fr->findChild<QAction *>("mnuMinimizeAll")->trigger();
        for (QMdiSubWindow *sub : subs)
            QVERIFY(sub->isMinimized());
        // Only the windows inside the frame are minimised; the frame and the main window stay as
        // they are.
        QVERIFY(!fr->isMinimized() && !f.main->isMinimized());
        fr->findChild<QAction *>("mnuRestoreAll")->trigger();
        for (QMdiSubWindow *sub : subs)
            QVERIFY(!sub->isMinimized());

        // Back to the main window, maximised when it is activated: the frame stays.
        auto backToMain = [&](const char *command) {
            f.main->showNormal();
            f.main->hide();
            // Cleared before each use, so that a flag left by the previous command cannot satisfy
            // the check after the trigger.
            TestFolder::session().MaximiseOnActivate = false;
            // The person works in the frame when they pick its command.
            fr->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), fr);
            fr->findChild<QAction *>(command)->trigger();
            // Activation may arrive during the trigger or later. So either the request is still
            // pending in the flag or the window is already maximised; in the end it must be
            // maximised with the flag cleared.
            QVERIFY(TestFolder::session().MaximiseOnActivate || f.main->isMaximized());
            QVERIFY(f.main->isVisible());
            QTRY_VERIFY(f.main->isMaximized());
            QVERIFY(!TestFolder::session().MaximiseOnActivate);
        };
        backToMain("mnuReturn");
        QVERIFY(fr->isVisible());

        // Close All: the windows and the frame go, and the main window comes back.
        QList<QPointer<frmBrowser>> windows;
        for (frmBrowser *w : fr->browserWindows())
            windows << w;
        backToMain("mnuCloseAll2");
        // Closing is finished by the event loop, so both the frame and the windows behind the
        // guarded pointers are awaited.
        QTRY_VERIFY(!frame());
        for (const QPointer<frmBrowser> &w : windows)
            QTRY_VERIFY(!w);

        // The next window opens the frame again.
        f.run();
        QVERIFY(frame() && frame()->isVisible());
    }

    void minimisingFromTheWebSearchesMenu()
    {
        TestFolder folder;
        Fixture f;
        f.show("kA");
        control<QAction>(*f.main, "mBrowser2")->trigger();
        // Unlike mBrowser, this command also minimises the main window while it opens the search.
        QVERIFY(f.main->isMinimized());
        QCOMPARE(frame()->browserWindows().size(), 1);
    }

    // The exit closes what a search opened, even when its window is gone, and
    // nothing is left to keep the program alive.
    void theExitClosesTheFrame()
    {
        TestFolder folder;
        Fixture f;
        f.show("kA");
        f.run();
        frame()->area()->subWindowList().first()->close();
        QTRY_COMPARE(frame()->browserWindows().size(), 0);
        // The session's pointer must not outlast the window it names; it becomes null with the
        // last window, while the frame stays open and empty.
        QTRY_VERIFY(!TestFolder::session().CurrentBrowserWindow);
        QVERIFY(frame()->isVisible());

        f.main->close();
        QTRY_VERIFY(!frame());
        QStringList open;
        // A top-level window left visible would keep the application running after the main window
        // has closed. Collecting object names makes a failure say which one it was.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                open << w->objectName();
        }
        QCOMPARE(open, QStringList());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // A page that asks for a new window gets one in the frame, captioned with
    // its page's title; so does the preview.
    void aPageOpensANewWindowInTheFrame()
    {
        TestFolder folder;
        LocalServer server;
        // Built in steps instead of with OpenBrowserWindow(), because the page setting below must
        // be in place before the load starts; showing the window starts it.
        frmBrowser *window = NewBrowserWindow(TestFolder::session());
        window->StartingAddress = server.base() + "/popup";
        // Pages may open windows without a click here; the program keeps the
        // engine's rule that they need one.
        window->browser()->view()->page()->settings()->setAttribute(
            QWebEngineSettings::JavascriptCanOpenWindows, true);
        MDIForm1::showBrowserWindow(TestFolder::session(), window);
        QTRY_COMPARE(frame()->browserWindows().size(), 2);
        frmBrowser *opened = frame()->browserWindows().last();
        QTRY_VERIFY(!server.requestsFor("/opened").isEmpty());
        QTRY_COMPARE(opened->windowTitle(), QStringLiteral("Page /opened"));
        QCOMPARE(frame()->area()->activeSubWindow()->widget(), opened);
        QVERIFY(frame()->area()->activeSubWindow()->isMaximized());
        // The session follows the window opened last, even when a page and not a search opened it.
        QCOMPARE(QPointer<QObject>(TestFolder::session().CurrentBrowserWindow).data(), opened);
    }

    // A download asks where to go and is saved there; one that cannot be
    // written says so.
    void aDownloadIsSavedWhereTheUserSays()
    {
        TestFolder folder;
        LocalServer server;
        QDir().mkdir("downloads");
        const QString target = folder.path() + "/downloads/kept.txt";
        QString offered;
        Modal::setHandler([&](QDialog &dialog) {
            auto *files = qobject_cast<QFileDialog *>(&dialog);
            QVERIFY(files && files->acceptMode() == QFileDialog::AcceptSave);
            // The program leaves the choice of dialog to the desktop.
            QVERIFY(!files->testOption(QFileDialog::DontUseNativeDialog));
            // Read before selectFile() replaces the suggestion with the test's own target.
            offered = files->selectedFiles().value(0);
            files->selectFile(target);
            static_cast<QDialog *>(files)->accept();
        });
        frmBrowser *window = OpenBrowserWindow(TestFolder::session(), server.base() + "/download", "File");
        QTRY_COMPARE(TestFolder::read(target), QByteArray("saved by the test\n"));
        QVERIFY(offered.endsWith("notes.txt"));
        QVERIFY(MessageBox::shown().isEmpty());

        // A file where the folder should be: the download fails, and says so.
        TestFolder::write("blocked", "a file");
        Modal::setHandler([&](QDialog &dialog) {
            auto *files = qobject_cast<QFileDialog *>(&dialog);
            files->selectFile(folder.path() + "/blocked/kept.txt");
            static_cast<QDialog *>(files)->accept();
        });
        // "blocked" is a plain file, so no folder can be made there and the write has to fail.
        window->browser()->Navigate(server.base() + "/download2");
        QTRY_COMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().text.startsWith(
            "Problem saving the download to " + folder.path() + "/blocked/kept.txt"));
        QCOMPARE(MessageBox::shown().first().icon, MessageBox::Critical);

        // Cancelled: nothing is written.
        int asked = 0;
        Modal::setHandler([&](QDialog &dialog) {
            ++asked;
            dialog.reject();
        });
        window->browser()->Navigate(server.base() + "/download3");
        // The request is answered after Navigate() returns, so the handler stays set until it has
        // been asked once.
        QTRY_COMPARE(asked, 1);
        Modal::setHandler({});
        QCOMPARE(TestFolder::files("downloads"), QStringList{"kept.txt"});
    }

    // A page whose renderer stops is loaded again; when it stops again before
    // that load is done, a short error page says what happened instead of a
    // blank pane. After a load that worked, the next stop is reloaded again.
    void aStoppedRendererIsReloadedOnceThenExplained()
    {
        TestFolder folder;
        LocalServer server;
        server.slowMs = 200;
        frmBrowser *window = OpenBrowserWindow(TestFolder::session(), server.base() + "/slowpage", "Page");
        QWebEnginePage *page = window->browser()->view()->page();
        // The spy may start before or after the first load ends, so the title is awaited too, and
        // the last recorded signal must report success.
        QSignalSpy loads(page, &QWebEnginePage::loadFinished);
        QTRY_COMPARE(page->title(), QStringLiteral("Page /slowpage"));
        QTRY_VERIFY(!loads.isEmpty() && loads.last().first().toBool());

        // Stopped, reloaded, and the reload worked.
        loads.clear();
        // The spy was emptied just before, so a success seen from here on belongs to the reload
        // and not to the first load.
        qint64 stopped = page->renderProcessPid();
        ::kill(pid_t(stopped), SIGKILL);
        QTRY_COMPARE(server.requestsFor("/slowpage").size(), 2);
        QTRY_VERIFY(!loads.isEmpty() && loads.last().first().toBool());
        QCOMPARE(page->title(), QStringLiteral("Page /slowpage"));

        // Stopped again later: reloaded again; this time it stops during the
        // reload, while the server takes its time.
        server.slowMs = 10000;
        stopped = page->renderProcessPid();
        ::kill(pid_t(stopped), SIGKILL);
        QTRY_COMPARE(server.requestsFor("/slowpage").size(), 3);
        // Waits for a new process with a different id; the old id no longer belongs to this page,
        // and stopping it again would have no effect.
        QTRY_VERIFY(page->renderProcessPid() > 0 && page->renderProcessPid() != stopped);
        ::kill(pid_t(page->renderProcessPid()), SIGKILL);
        QTRY_COMPARE(page->title(), QStringLiteral("Page not shown"));
        // Still three requests: the first load and one reload after each of the first two stops.
        // The third stop leads to the error page and no further request.
        QCOMPARE(server.requestsFor("/slowpage").size(), 3);
    }

    // A browser window steered as a browser is: the bar and the keys go back,
    // forward and reload, Ctrl+L takes the address to copy, "Open in your
    // browser" hands the address to the user's browser, Ctrl+F4 and Ctrl+W
    // close the active window only.
    void aBrowserWindowIsSteeredLikeABrowser()
    {
        TestFolder folder;
        LocalServer server;
        const QString a = server.base() + "/first";
        const QString b = server.base() + "/second%20page?q=x";
        frmBrowser *window = OpenBrowserWindow(TestFolder::session(), a, "Steered");
        QAction *back = control<QAction>(*window, "navBack");
        QAction *forward = control<QAction>(*window, "navForward");
        auto *address = control<QLineEdit>(*window, "navAddress");
        QTRY_COMPARE(window->browser()->LocationURL(), a);
        QTRY_COMPARE(address->text(), a);
        QVERIFY(!back->isEnabled() && !forward->isEnabled());
        QVERIFY(address->isReadOnly());

        window->browser()->Navigate(b); // a link followed
        QTRY_COMPARE(window->browser()->LocationName(), QStringLiteral("Page /second%20page?q=x"));
        QTRY_VERIFY(back->isEnabled());
        // The address bar shows the readable form, with the blank in "second page", while
        // LocationURL() returns the encoded address.
        QCOMPARE(address->text(), QUrl::fromEncoded(b.toUtf8()).toString());

        window->browser()->view()->setFocus();
        // The engine puts the focus on a widget inside the view. Keys are sent to that widget, as
        // real typing would be, to show that the shortcuts work while the page has the focus.
        QWidget *page = QApplication::focusWidget();
        QVERIFY(page && window->isAncestorOf(page));
        QTest::keyClick(page, Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(window->browser()->LocationURL(), a);
        QTRY_VERIFY(forward->isEnabled() && !back->isEnabled());
        QTest::keyClick(page, Qt::Key_Right, Qt::AltModifier);
        QTRY_COMPARE(window->browser()->LocationURL(), b);
        // Going back and forward may or may not have asked the server again, so the reload is
        // counted from the number reached so far.
        const qsizetype loaded = server.requestsFor("/second").size();
        QTest::keyClick(page, Qt::Key_F5);
        QTRY_COMPARE(server.requestsFor("/second").size(), loaded + 1);
        QTRY_VERIFY(!window->browser()->Busy());

        QTest::keyClick(page, Qt::Key_L, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::focusWidget(), address);
        QCOMPARE(address->selectedText(), address->text());

        // The user's browser gets the page's address as one argument.
        const QString browser = folder.path() + "/browser.sh";
        // Writes each argument on a line of its own into a file next to the script. One line equal
        // to the encoded address shows that it arrived unsplit, with "%20" and "?" untouched.
        TestFolder::write(browser, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
        QFile::setPermissions(browser, QFile::permissions(browser) | QFile::ExeOwner);
        TestFolder::session().DefaultBrowserPath = browser;
        control<QAction>(*window, "navOpenOutside")->trigger();
        QTRY_COMPARE(TestFolder::read(browser + ".args"), b.toUtf8() + "\n");

        // Two windows: Ctrl+F4 closes the active one, Ctrl+W the next.
        QPointer<frmBrowser> first(window);
        QPointer<frmBrowser> second(OpenBrowserWindow(TestFolder::session(), a, "Second"));
        // The close keys act on the active window, so the second one must be active before Ctrl+F4
        // is sent.
        QTRY_COMPARE(frame()->area()->activeSubWindow()->widget(), second.data());
        QTest::keyClick(frame(), Qt::Key_F4, Qt::ControlModifier);
        QTRY_VERIFY(!second);
        QVERIFY(first);
        QTRY_COMPARE(frame()->area()->activeSubWindow()->widget(), first.data());
        // Ctrl+W is sent with the focus in the page, while Ctrl+F4 above went to the frame, so
        // both ways in are covered.
        first->browser()->view()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(!first);
    }

    // An address where nothing answers shows the program's own page: the
    // address tried and where another engine is chosen; reloading tries again.
    void anAddressThatDoesNotAnswerIsExplained()
    {
        TestFolder folder;
        quint16 port = 0;
        {
            // Listening on port 0 lets the system pick a free port. The inner block closes the
            // server again, so the number is known but nothing answers on it.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            port = closed.serverPort();
        }
        const QString address = QStringLiteral("http://127.0.0.1:%1/seekwellPHP/x?sKeyword=a%20%3Cb%3E").arg(port);
        frmBrowser *window = OpenBrowserWindow(TestFolder::session(), address, QString());
        // Lets the caption follow the page's title, as no title was given at opening.
        window->CaptionFromPage = true;
        QWebEnginePage *page = window->browser()->view()->page();
        QTRY_COMPARE_WITH_TIMEOUT(page->title(), BrowserComponent::UnreachableTitle, 10000);
        QString text;
        // The text arrives later through the callback, so it is awaited before it is examined.
        page->toPlainText([&text](const QString &t) { text = t; });
        QTRY_VERIFY(!text.isEmpty());
        // The keyword contains encoded angle brackets, which would be taken as markup if they
        // reached the page unescaped. Both sides use the text form of QUrl.
        QVERIFY2(text.contains(QUrl(address).toString()), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Tools \u2192 Settings")));
        QVERIFY(text.contains(QStringLiteral("Search engine")));
        QTRY_COMPARE(control<QLineEdit>(*window, "navAddress")->text(), QUrl(address).toString());
        // The page stands in for the failed address: there is nothing before it.
        QVERIFY(!control<QAction>(*window, "navBack")->isEnabled());
        QVERIFY(!window->browser()->GoBack());

        // The service answers now: Reload shows its page.
        QTcpServer service;
        QVERIFY(service.listen(QHostAddress::LocalHost, port));
        bool asked = false;
        connect(&service, &QTcpServer::newConnection, &service, [&] {
            QTcpSocket *socket = service.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket, &asked] {
                // Once true it stays true, so a further request for something else cannot undo it.
                // Peeking leaves the data in place, and the path lies within the first 64 bytes.
                asked = asked || socket->peek(64).contains("/seekwellPHP/x");
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n"
                              "<html><head><title>Answered</title></head></html>");
                // The reply gives no length, so closing the connection marks its end; Qt sends
                // what is still waiting to be written first.
                socket->disconnectFromHost();
            });
        });
        // Reload has to request the address that failed, not the explanation shown in its place;
        // the check on the path proves it.
        control<QAction>(*window, "navReload")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(asked, 10000);
        QTRY_COMPARE(page->title(), QStringLiteral("Answered"));
    }

    // The frame's menus and commands can be reached from the keyboard.
    void theFramesMenusHaveAccessKeys()
    {
        TestFolder folder;
        OpenBrowserWindow(TestFolder::session(), QString(), QString());
        QSet<QChar> menuKeys;
        for (QAction *menu : frame()->menuBar()->actions()) {
            const QString key = QKeySequence::mnemonic(menu->text()).toString();
            QVERIFY2(!key.isEmpty(), qPrintable(menu->text()));
            // The mnemonic of "&File", for example, reads "Alt+F", so the last character is the
            // key itself. It must be unique along the menu bar.
            QVERIFY2(!menuKeys.contains(key.at(key.size() - 1)), qPrintable(menu->text()));
            menuKeys << key.at(key.size() - 1);
            // A new set for each menu: two menus may use the same letter, but two items of one
            // menu may not.
            QSet<QString> keys;
            for (QAction *item : menu->menu()->actions()) {
                if (item->isSeparator())
                    continue;
                const QString itemKey = QKeySequence::mnemonic(item->text()).toString();
                QVERIFY2(!itemKey.isEmpty(), qPrintable(item->text()));
                QVERIFY2(!keys.contains(itemKey), qPrintable(item->text()));
                keys << itemKey;
            }
        }
        QCOMPARE(menuKeys.size(), 2);
    }

    // The frame and its windows show the program's icon.
    void theProgramsIconIsShown()
    {
        TestFolder folder;
        OpenBrowserWindow(TestFolder::session(), QString(), QString());
        const QImage icon = programIcon().pixmap(16, 16).toImage();
        // Without this check, a missing icon would pass, as null images compare equal.
        QVERIFY(!icon.isNull());
        // QIcon has no comparison of its own, so both icons are drawn at 16 by 16 and compared as
        // images.
        QCOMPARE(frame()->windowIcon().pixmap(16, 16).toImage(), icon);
        QCOMPARE(frame()->area()->subWindowList().first()->windowIcon().pixmap(16, 16).toImage(), icon);
    }
};

LUMBROOK_WIDGET_TEST_MAIN(TestBrowserWindow)
#include "tst_browserwindow.moc"
