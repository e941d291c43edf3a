/*
 * Drives the real main window through its widgets: menus, toolbar, splitter, preview, About and
 * help. Each test makes a TestFolder and then a Fixture, which sets up stored data and settings,
 * points the service addresses at a local server and opens the window. Input goes in as keys,
 * mouse events, triggered actions or direct calls, and results are read from the widgets, the
 * requests the server received or the files written at exit. Dialogs are answered by a
 * DialogScript set up before the action that opens them. Work that finishes in the background is
 * polled with QTRY checks.
 */
#include "LocalServer.h"
#include "app/HelpWindow.h"
#include "WidgetTest.h"
#include "browse/MainLayout.h"
#include "commands/categories/CategoryDialogs.h"
#include "browser/BrowserComponent.h"
#include "browser/ServiceAddress.h"

#include <QAction>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpContentModel>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <QWebEngineView>

namespace {
// The server is declared before the window, so on destruction the window goes first and does not
// outlive the server it talks to. Tests declare their TestFolder earlier still, because the
// constructor works on its session.
struct Fixture
{
    LocalServer server;
    std::unique_ptr<frmMain> main;
    explicit Fixture(bool preview = true)
    {
        // Data, preview setting and addresses are put in place before the window is made, so that
        // its first load already sees them.
        writeUsedInstallation();
        TestFolder::session().AppConfig.PreviewResults = preview;
        TestFolder::session().ServiceUrls = serviceUrlsFor(server.base());
        main = loadedMainWindow();
        // A maximised state would get in the way of the fixed size set next, so it is cleared
        // first.
        main->setWindowState(Qt::WindowNoState);
        main->resize(900, 600);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }
    void show(const char *key)
    {
        // ShowSelectedCategory() takes no argument and works on the current selection, so the
        // selection has to be made first.
        main->selectCategory(main->categories().find(key));
        main->ShowSelectedCategory();
    }
    QList<QByteArray> previews() const
    {
        // The path is given in encoded form, with %20 for the blank, as the request line carries
        // it.
        return server.requestsFor("/seekwellPHP/Alpha%20XML");
    }
};

int px(double twips)
{
    // 15 twips make a pixel at 96 dots per inch, and the nearest pixel is taken: 500 twips are
    // 33.3, so 33.
    return qRound(twips / 15.0);
}
} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every test, failed ones too, so a dialog handler left behind cannot
    // answer a dialog of the next test.
    void cleanup() { Modal::setHandler({}); }

    void menusAndToolbar()
    {
        TestFolder folder;
        Fixture f;
        // Every menu item: menu, caption and shortcut, in order.
        const QStringList expected{
            "&File|&Perform a Web Search|F12", "&File|-|", "&File|Export to &browser|",
            "&File|&Import from browser|", "&File|-|", "&File|E&xit|",
            "&Edit|&Undo|Ctrl+Z", "&Edit|&Redo|Ctrl+Shift+Z",
            "&Categories|&Create a new Category|F3", "&Categories|&Rename a Category|",
            "&Categories|&Delete a Category|", "&Categories|-|", "&Categories|Category &Notes|F7",
            "&Web Searches|&Add a new Search|F4", "&Web Searches|&Modify a Search|",
            "&Web Searches|&Delete a Search|", "&Web Searches|-|", "&Web Searches|Search &Notes|F9",
            "&Web Searches|-|", "&Web Searches|&Perform a Web Search|", "&Tools|&Settings|",
            "&Tools|-|", "&Tools|&Export to Lumbrook transfer file|",
            "&Tools|&Import from Lumbrook transfer file|", "&Tools|-|",
            "&Tools|Export to &HTML web page|", "&Tools|-|", "&Tools|&Add Category to IE Browser|",
            "&Help|&Contents|", "&Help|-|", "&Help|&About |"};
        QStringList items;
        // Each item becomes menu, caption and shortcut, with - as the caption of a separator.
        // Comparing the whole list also catches an added or moved item. "Perform a Web Search"
        // stands in two menus but has F12 in only one; the same key on two enabled actions would
        // be ambiguous to Qt.
        for (QAction *top : f.main->menuBar()->actions()) {
            for (QAction *item : top->menu()->actions())
                items << top->text() + u'|' + (item->isSeparator() ? QStringLiteral("-") : item->text())
                             + u'|' + item->shortcut().toString();
        }
        QCOMPARE(items, expected);

        // The toolbar: caption, key and tool tip, blanks and all.
        const QStringList buttons{"Category |c1| Create a new category ",
                                  " New Search|a1| Add a new web search ",
                                  "  Web  |orb2| Execute a web search ",
                                  "Settings|settings| Customize settings ",
                                  "Preview|details| Toggle preview display ",
                                  "Help|Help| View the program Help file "};
        QStringList shown;
        // The order matters beyond this test: others reach the buttons by index, with 0 for
        // Category, 4 for Preview and 5 for Help.
        auto *toolbar = control<QToolBar>(*f.main, "tbToolBar");
        for (QAction *b : toolbar->actions())
            shown << b->iconText() + u'|' + b->data().toString() + u'|' + b->toolTip();
        QCOMPARE(shown, buttons);
        // Every button's picture is drawn at the toolbar's full icon size.
        for (QAction *b : toolbar->actions())
            QCOMPARE(b->icon().actualSize(toolbar->iconSize()), toolbar->iconSize());

        const QString guide = control<QLabel>(*f.main, "keyGuide")->text();
        // The exact length catches a lost or added blank further on, which the check of the
        // beginning would miss.
        QCOMPARE(guide.size(), 128);
        QVERIFY(guide.startsWith("      F3 = New Category        F4 = New Search"));

        auto *launcher = control<QComboBox>(*f.main, "Combo1");
        QStringList entries;
        for (int i = 0; i < launcher->count(); ++i)
            entries << launcher->itemText(i);
        QCOMPARE(entries, (QStringList{"WEB SEARCH ..", "Linkery", "Vaultine", "Purselo", "Horalog"}));
    }

    void enabledStates()
    {
        TestFolder folder;
        Fixture f;
        auto *deleteSearch = control<QAction>(*f.main, "mnuDelWeb");
        auto *perform = control<QAction>(*f.main, "mBrowser");
        // The test has not shown a category yet, and sorting must not enable deletion. Showing kA
        // does; performing a search is possible both times.
        f.main->SortByColumn(2);
        QVERIFY(!deleteSearch->isEnabled() && perform->isEnabled());
        f.show("kA");
        QVERIFY(deleteSearch->isEnabled() && perform->isEnabled());
        for (const char *always : {"mnuAddCat", "mnuRenameCat", "mnuDelCat", "mnuCatNote", "mnuAddWeb",
                                   "mnuEditWeb", "mnuWebNote", "mBrowser2", "mnuOptions", "mnuFileClose"})
            QVERIFY2(control<QAction>(*f.main, always)->isEnabled(), always);
    }

    void theLayoutFollowsTheWindow()
    {
        TestFolder folder;
        Fixture f;
        auto *tree = control<QTreeView>(*f.main, "tvTreeView");
        auto *list = control<QTreeView>(*f.main, "lvListView");
        QWidget *client = f.main->centralWidget();
        MainLayoutInput in;
        // The window's real measures are turned from pixels into twips and given to mainLayout(),
        // and the widgets must be where it puts them. The width includes the window frame while
        // the height is the central widget's alone; mixing these up would shift the expected
        // numbers.
        in.windowWidth = f.main->frameGeometry().width() * 15.0;
        in.innerHeight = client->height() * 15.0;
        in.handleLeft = control<QWidget>(*f.main, "imgSplitter")->x() * 15.0;
        const MainLayout layout = mainLayout(in);
        QCOMPARE(tree->geometry(), QRect(0, px(layout.tree.top), px(layout.tree.width), px(layout.tree.height)));
        QCOMPARE(list->geometry().left(), px(layout.pane.list.left));
        QCOMPARE(list->geometry().height(), px(layout.pane.list.height));
        QCOMPARE(control<QWidget>(*f.main, "Text1")->width(), px(layout.pane.text1.width));
        // QRect::bottom() is top + height - 1, so a bar that touches the lower edge ends at the
        // client height less 1.
        QCOMPARE(control<QWidget>(*f.main, "sbStatusBar")->geometry().bottom(), client->height() - 1);
        QCOMPARE(control<QWidget>(*f.main, "tbToolBar")->height(), px(840));

        // Never narrower than 3000 twips.
        f.main->resize(50, 400);
        // 3000 / 15 = 200 pixels, although only 50 were asked for.
        QCOMPARE(f.main->width(), px(3000));
    }

    // A narrow window keeps the find box and the list of programs clear of
    // the buttons, which go to the toolbar's overflow; a wide one shows them all.
    void aNarrowWindowSendsButtonsToTheOverflow()
    {
        TestFolder folder;
        Fixture f;
        auto *bar = control<QToolBar>(*f.main, "tbToolBar");
        auto *find = control<QWidget>(*f.main, "findBox");
        auto *combo = control<QWidget>(*f.main, "Combo1");
        // This is the object name Qt itself gives the overflow button; the check that follows
        // stops the test if the lookup finds nothing.
        auto *overflow = bar->findChild<QWidget *>("qt_toolbar_ext_button");
        QVERIFY(overflow);
        // These widths are about 7950, 8400 and 9000 twips: enough for the find box, which is
        // there from 6000 up, but not for all the buttons.
        for (int width : {530, 560, 600}) {
            f.main->resize(width, 600);
            // The window system may apply a resize later, so the width is awaited before any
            // position is read.
            QTRY_COMPARE(f.main->width(), width);
            QVERIFY(find->isVisible() && combo->isVisible());
            QVERIFY2(bar->geometry().right() < find->geometry().left(), qPrintable(QString::number(width)));
            QVERIFY(find->geometry().right() < combo->geometry().left());
            QTRY_VERIFY(overflow->isVisible());
        }
        f.main->resize(1400, 600);
        QTRY_VERIFY(!overflow->isVisible());
        QVERIFY(bar->geometry().right() < find->geometry().left());
    }

    void aSplitterDrag()
    {
        TestFolder folder;
        Fixture f;
        auto *handle = control<QWidget>(*f.main, "imgSplitter");
        auto *bar = control<QWidget>(*f.main, "picSplitter");
        auto *tree = control<QTreeView>(*f.main, "tvTreeView");
        const int treeWidth = tree->width();
        // The drag limits are worked out in twips from the frame's width: 900 pixels, without side
        // borders, make 13500.
        const double window = f.main->frameGeometry().width() * 15.0;
        QVERIFY(!bar->isVisible());

        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(3, 10));
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->x(), handle->x());
        QCOMPARE(bar->width(), px(75));
        // x counts from the handle's left edge, so window position p is p - handle->x(); this
        // holds during the drag because the handle stays put until the release. The event names no
        // changed button but the left one as held, as a real move during a drag does.
        auto moveTo = [&](int x) {
            QMouseEvent move(QEvent::MouseMove, QPointF(x, 10), handle->mapToGlobal(QPointF(x, 10)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(handle, &move);
        };
        moveTo(-handle->x() + 3); // 3 pixels from the window's left edge
        QCOMPARE(bar->x(), px(500));
        moveTo(-handle->x() + 5000);
        // The pointer is far past the right edge, and the bar stops 500 twips short of it: (13500
        // - 500) / 15 gives 867 pixels.
        QCOMPARE(bar->x(), px(window - 500));
        QCOMPARE(tree->width(), treeWidth); // nothing moves before the release
        // 60 percent lies between a quarter and three quarters of the width, so the tree takes the
        // released position unchanged, 540 of 900 pixels.
        const int target = qRound(window / 15.0 * 0.6);
        moveTo(target - handle->x());
        QCOMPARE(bar->x(), target);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(target - handle->x(), 10));
        QVERIFY(!bar->isVisible());
        QCOMPARE(tree->width(), target);
        QCOMPARE(handle->x(), target);

        // Released near the edge: the tree gets a quarter of the width.
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(3, 10));
        moveTo(-handle->x() + 2);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(-handle->x() + 2, 10));
        // The bar may go down to 500 twips, the tree may not. The quarter is rounded in twips and
        // then turned into pixels: 13500 / 4 = 3375, or 225 pixels.
        QCOMPARE(tree->width(), px(std::round(window / 4)));
    }

    void thePreviewFollowsTheSelection()
    {
        TestFolder folder;
        Fixture f;
        f.show("kA");
        // The page is asked for in the background, so the count is polled; showing the category
        // alone, without a click in the list, must cause the request.
        QTRY_COMPARE(f.previews().size(), 1);
        QCOMPARE(f.previews().last(),
                 QByteArray("GET /seekwellPHP/Alpha%20XML%20NoHeadings%20v12.php?sKeyword=owl%20facts HTTP/1.1"));
        QCOMPARE(control<QPlainTextEdit>(*f.main, "Text2")->toPlainText(), QStringLiteral("owl facts"));
        auto *list = control<QTreeView>(*f.main, "lvListView");
        QTest::keyClick(list, Qt::Key_Down);
        QTRY_COMPARE(f.previews().size(), 2);
        // The address carries two encoded blanks where the text box shows a single line break.
        QCOMPARE(f.previews().last(),
                 QByteArray("GET /seekwellPHP/Alpha%20XML%20NoHeadings%20v12.php?sKeyword=lion%20%20tiger HTTP/1.1"));
        QCOMPARE(control<QPlainTextEdit>(*f.main, "Text2")->toPlainText(), QStringLiteral("lion\ntiger"));
        // A new window size moves the pane but loads nothing again.
        f.main->resize(f.main->width() + 40, f.main->height() + 30);
        // That something does not happen cannot be polled for, so the test waits a fixed 200 ms
        // and then counts again.
        QTest::qWait(200);
        QCOMPARE(f.previews().size(), 2);
        QCOMPARE(control<QPlainTextEdit>(*f.main, "Text2")->toPlainText(), QStringLiteral("lion\ntiger"));

        // An empty category: no page, a blank pane within the list's width.
        f.show("kB");
        auto *preview = control<QWidget>(*f.main, "WebBrowserPreview");
        QVERIFY(preview->isHidden());
        QVERIFY(control<QPlainTextEdit>(*f.main, "Text2")->toPlainText().isEmpty());
        // With no page beside it, Text1 takes the whole pane. The next check allows one pixel, as
        // positions rounded from twips can differ by that much.
        QCOMPARE(control<QWidget>(*f.main, "Text1")->width(), control<QWidget>(*f.main, "notesPane")->width());
        QVERIFY(control<QWidget>(*f.main, "notesPane")->geometry().right() <= list->geometry().right() + 1);
    }

    void withThePreviewOffNothingIsAsked()
    {
        TestFolder folder;
        Fixture f(false);
        f.show("kA");
        QTest::keyClick(control<QTreeView>(*f.main, "lvListView"), Qt::Key_Down);
        QTest::qWait(300);
        // The server's whole request list is compared, not only previews(), so a request for
        // another path fails too.
        QCOMPARE(f.server.requests, QList<QByteArray>());
        auto *list = control<QTreeView>(*f.main, "lvListView");
        QCOMPARE(list->height(), control<QTreeView>(*f.main, "tvTreeView")->height());
        QVERIFY(control<QWidget>(*f.main, "Text1")->isHidden());
    }

    void thePreviewButtonTwice()
    {
        TestFolder folder;
        Fixture f;
        f.show("kA");
        QTRY_COMPARE(f.previews().size(), 1);
        QAction *preview = control<QToolBar>(*f.main, "tbToolBar")->actions().at(4);
        preview->trigger();
        // The setting changes with the click itself, not only at the exit.
        QVERIFY(!TestFolder::session().AppConfig.PreviewResults);
        QVERIFY(control<QWidget>(*f.main, "Text1")->isHidden());
        preview->trigger();
        QVERIFY(TestFolder::session().AppConfig.PreviewResults);
        QTRY_COMPARE(f.previews().size(), 2); // shown again, and loaded again
        // The third press turns the preview off again, so what the exit writes differs from the
        // fixture's starting value.
        preview->trigger();
        // The choice is kept at the exit.
        f.main->close();
        QVERIFY(TestFolder::read("ConfigSEARCH.dat").startsWith("12,#FALSE#,#FALSE#,#FALSE#"));
    }

    void theAboutWindow()
    {
        TestFolder folder;
        Fixture f;
        DialogScript script{[](QDialog &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("About Lumbrook Web Search"));
            QCOMPARE(d.findChild<QLabel *>("lblVersion")->text(), QStringLiteral("Release  5.1.0"));
            auto *ok = d.findChild<QPushButton *>("cmdOK");
            QVERIFY(ok->isDefault());
            ok->click();
        }};
        control<QAction>(*f.main, "mnuHelpAbout")->trigger();
        QVERIFY(script.done());
        // Closing the About window with OK must leave the program running, unlike declining the
        // agreement in the next test.
        QVERIFY(f.main->isVisible());
    }

    // Declining the agreement from About ends the program through its exit:
    // what this run changed is written.
    void decliningFromAboutEndsThroughTheExit()
    {
        TestFolder folder;
        Fixture f;
        // Gives the exit something to write; finding Zoo in the tree file afterwards shows that
        // the change was saved.
        f.main->categories().renameCategory("kA", "Zoo");
        // The first step keeps the About window here so that the second can check that the
        // agreement dialog has it as its parent.
        QDialog *about = nullptr;
        DialogScript script{[&](QDialog &d) {
                                about = &d;
                                d.findChild<QPushButton *>("cmdEULA")->click();
                            },
                            [&](QDialog &d) {
                                QCOMPARE(d.parentWidget(), static_cast<QWidget *>(about));
                                d.findChild<QPushButton *>("cmdDecline")->click();
                            }};
        control<QAction>(*f.main, "mnuHelpAbout")->trigger();
        QVERIFY(script.done());
        QVERIFY(!f.main->isVisible());
        QVERIFY(TestFolder::read("SEARCHTreeview.dat").contains("\"Zoo\""));
        QVERIFY(TestFolder::exists("ConfigSEARCH.dat"));
    }

    void helpOpensAtItsStartTopic()
    {
        TestFolder folder;
        QTemporaryDir cache;
        // On Linux Qt finds its cache folder through this variable. A temporary folder keeps
        // earlier runs and the user's own cache out of the test, and it has to be set before the
        // help opens.
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
        // QFile::copy() returns false when the target exists, so this also confirms that the
        // folder starts without a help file.
        QVERIFY(QFile::copy(QStringLiteral(LUMBROOK_HELP_FILE), "SEARCHHelp2.qch"));
        Fixture f;
        // Replaces the local server's addresses set by the fixture, because the label checked
        // below names the service address and a fixed one is expected.
        SetSearchServiceUrls(TestFolder::session());
        f.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
        QTest::keyClick(f.main.get(), Qt::Key_F1);
        // No pointer to the help window is at hand, so the list of top-level widgets is searched
        // for it.
        auto *help = QApplication::topLevelWidgets().isEmpty() ? nullptr : qobject_cast<HelpWindow *>(
            [] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (qobject_cast<HelpWindow *>(w))
                        return w;
                return static_cast<QWidget *>(nullptr);
            }());
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->page()->source(), QUrl(HelpWindow::StartTopic));
        QVERIFY(help->page()->toPlainText().contains("Getting started"));
        QCOMPARE(control<QLabel>(*help, "lblEngine")->text(),
                 QStringLiteral("Search engine: the Lumbrook service at http://localhost:8080"));
        QHelpEngine *engine = help->engine();
        QVERIFY(engine->contentModel()->rowCount() > 0 || !engine->contentModel()->isCreatingContents());
        // The keyword index is filled in the background, hence the polling. The full-text search
        // below gets ten seconds, since its index has to be ready before there are hits.
        QTRY_VERIFY(engine->indexModel()->stringList().contains("notes"));
        engine->searchEngine()->search(QStringLiteral("phrase"));
        QTRY_VERIFY_WITH_TIMEOUT(engine->searchEngine()->searchResultCount() > 0, 10000);
        // Each topic a user looks for is in the index and found by the search,
        // on a page of its own.
        const struct
        {
            const char *word;
            // The start of the page's file name; undo and redo share a page.
            const char *page;
        } topics[] = {{"phrase", "lkyh3web"},  {"find", "lkyh10fnd"},     {"undo", "lkyh11und"},
                      {"redo", "lkyh11und"},   {"bookmarks", "lkyh12bkm"}, {"engine", "lkyh13eng"},
                      {"keys", "lkyh9key"}};
        for (const auto &topic : topics) {
            QVERIFY2(engine->indexModel()->stringList().contains(QLatin1String(topic.word)), topic.word);
            // The spy is made before the search starts, so the finished signal cannot be missed.
            QSignalSpy searched(engine->searchEngine(), &QHelpSearchEngine::searchingFinished);
            engine->searchEngine()->search(QLatin1String(topic.word));
            QTRY_VERIFY_WITH_TIMEOUT(!searched.isEmpty(), 10000);
            bool onItsPage = false;
            // One matching page among the first 50 hits is enough; its rank does not matter.
            for (const QHelpSearchResult &hit : engine->searchEngine()->searchResults(0, 50))
                onItsPage = onItsPage || hit.url().fileName().startsWith(QLatin1String(topic.page));
            QVERIFY2(onItsPage, topic.word);
        }
        // The Search tab is ready to type into.
        auto *tabs = help->findChild<QTabWidget *>();
        QVERIFY(tabs);
        tabs->setCurrentIndex(2);
        // focusWidget() of a window is the child that holds its focus, even when the window itself
        // is not active.
        QVERIFY(help->focusWidget() == engine->searchEngine()->queryWidget()->findChild<QLineEdit *>());
        // The same window again, from the toolbar.
        control<QToolBar>(*f.main, "tbToolBar")->actions().at(5)->trigger();
        int windows = 0;
        // Only visible help windows count, so a hidden one left by another test does no harm.
        for (QWidget *w : QApplication::topLevelWidgets())
            windows += qobject_cast<HelpWindow *>(w) && w->isVisible();
        QCOMPARE(windows, 1);
        help->close();
        // The folder is deleted when this test ends, so later tests must not be pointed at it.
        qunsetenv("XDG_CACHE_HOME");
    }

    void missingHelpSaysSo()
    {
        TestFolder folder;
        QTemporaryDir cache;
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
        // Unlike in the test before, no help file is copied into the folder, which is the case
        // under test.
        Fixture f;
        control<QAction>(*f.main, "mnuHelpContents")->trigger();
        HelpWindow *help = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *h = qobject_cast<HelpWindow *>(w))
                help = h;
        QVERIFY(help);
        QVERIFY(help->page()->toPlainText().contains("The help is not installed"));
        help->close();
        qunsetenv("XDG_CACHE_HOME");
    }

    // Tab goes round the window's controls and passes the preview by; a
    // click still gives the page the focus.
    void tabPassesThePreviewBy()
    {
        TestFolder folder;
        Fixture f;
        f.show("kA");
        f.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
        auto *preview = control<BrowserComponent>(*f.main, "WebBrowserPreview");
        // The view's focus proxy is the inner widget that takes the page's keys. It may appear
        // late, and before that a Tab stop inside the page could go unnoticed.
        QTRY_VERIFY(preview->isVisible() && preview->view()->focusProxy());
        auto *list = control<QTreeView>(*f.main, "lvListView");
        list->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), list);
        QStringList visited;
        bool backAtTheList = false;
        // Thirty steps are the limit in case Tab never comes back to the list.
        for (int i = 0; i < 30 && !backAtTheList; ++i) {
            // The key comes up where the focus went, as on a desktop.
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            QVERIFY(now);
            QTest::keyRelease(now, Qt::Key_Tab);
            // Focus may land neither on the component nor on anything inside it; the names visited
            // so far serve as the failure message.
            QVERIFY2(!preview->isAncestorOf(now) && now != preview, qPrintable(visited.join(", ")));
            visited << now->objectName();
            backAtTheList = now == list;
        }
        QVERIFY2(backAtTheList, qPrintable(visited.join(", ")));
        // If Tab left the focus where it was, the loop would end after one step with only the
        // list's name, so more than one entry is required.
        QVERIFY(visited.size() > 1);
        QVERIFY(preview->view()->focusProxy()->focusPolicy() & Qt::ClickFocus);
    }

    void keysReachTheCommandsFromThePreview()
    {
        TestFolder folder;
        Fixture f;
        f.show("kA");
        f.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
        auto *view = control<BrowserComponent>(*f.main, "WebBrowserPreview")->view();
        QTRY_VERIFY(view->focusProxy() || view->isVisible());
        // Keys typed into a page arrive at the proxy, so the shortcut is sent there; the view
        // itself is used when there is no proxy.
        QWidget *inner = view->focusProxy() ? view->focusProxy() : view;
        inner->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), inner);
        DialogScript script{[](QDialog &d) { as<Dialog1>(d).reject(); }};
        // F3 belongs to the main window's Categories menu and must not be swallowed by the page.
        QTest::keyClick(inner, Qt::Key_F3);
        QCOMPARE(script.shown(), 1);
        // And the toolbar's buttons run their commands by key.
        DialogScript again{[](QDialog &d) { as<Dialog1>(d).reject(); }};
        // Button 0 is Category, so it must open the same dialog as F3.
        control<QToolBar>(*f.main, "tbToolBar")->actions().at(0)->trigger();
        QCOMPARE(again.shown(), 1);
    }
};

LUMBROOK_WIDGET_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
