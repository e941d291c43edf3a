/*
 * Drives the find box in the toolbar with real key presses and clicks, and reads back the list of
 * results and what the main window shows afterwards. Typed text goes to whichever widget has the
 * focus, so a test first reaches the box by Ctrl+F or start(). The typing fills the results list,
 * and Enter or a click on a row takes the window to that search's category and row. A small index
 * answers within the keystroke, a large one later from its own thread.
 */
#include "LocalServer.h"
#include "WidgetTest.h"
#include "browse/FindBox.h"
#include "browser/ServiceAddress.h"

#include <QComboBox>
#include <QListView>
#include <QToolBar>
#include <QTreeView>

namespace {
struct Fixture : MainFixture
{
    // These run after the base class has built the window and before the constructor's body. The
    // window owns the widgets; the pointers are borrowed.
    FindBox *box = control<FindBox>(*main, "findBox");
    QListView *results = control<QListView>(*main, "findResults");
    QTreeView *list = control<QTreeView>(*main, "lvListView");

    Fixture()
    {
        main->resize(900, 600);
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        // Ctrl+F belongs to the active window.
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        // A search typed before the index is ready could find nothing, so the tests start once it
        // is.
        QTRY_VERIFY(main->searchIndex().isReady());
    }
    void type(const char *text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    // As the display sends a key: the release goes where the press put the focus.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyPress(QApplication::focusWidget(), key, modifiers);
        QTest::keyRelease(QApplication::focusWidget(), key, modifiers);
    }
    QStringList shownRows() const
    {
        QStringList rows;
        // A row's text has two lines, "name  —  keywords" and below it the category. The first is
        // kept here.
        for (int row = 0; row < results->model()->rowCount(); ++row)
            rows << results->model()->index(row, 0).data().toString().section(u'\n', 0, 0);
        return rows;
    }
};
} // namespace

class TestFindBox : public QObject
{
    Q_OBJECT
private slots:
    // Between the toolbar's buttons and the list of programs; with too little
    // room it gives way, and the list of programs keeps its place.
    void sitsInTheToolbarRow()
    {
        TestFolder folder;
        Fixture f;
        QVERIFY(f.box->isVisible());
        QCOMPARE(f.box->placeholderText(), QStringLiteral("Find searches (Ctrl+F)"));
        const auto *combo = control<QComboBox>(*f.main, "Combo1");
        const auto *toolbar = control<QToolBar>(*f.main, "tbToolBar");
        // The size hint is the width the buttons ask for, whatever width the toolbar has been
        // given, so the box starts beyond them.
        QVERIFY(f.box->geometry().left() >= toolbar->sizeHint().width());
        QVERIFY(f.box->geometry().right() < combo->geometry().left());
        QCOMPARE(f.box->y(), combo->y());

        const QRect comboWide = combo->geometry();
        f.main->resize(f.main->minimumWidth(), 600);
        QTRY_VERIFY(!f.box->isVisible());
        QCOMPARE(combo->width(), comboWide.width());
    }

    void typeThenEnterShowsTheSearch()
    {
        TestFolder folder;
        Fixture f;
        f.list->setFocus();
        f.key(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), f.box);
        // Neither the capitals nor the missing "s" matter: "OWL fact" finds "Owls" with the
        // keywords "owl facts".
        f.type("OWL fact");
        QVERIFY(f.results->isVisible());
        QCOMPARE(f.shownRows(), QStringList{"Owls  —  owl facts"});
        QCOMPARE(f.results->model()->index(0, 0).data().toString().section(u'\n', 1),
                 QStringLiteral("Animals"));
        // Each row shows both lines, no wider than the list.
        const QRect row = f.results->visualRect(f.results->model()->index(0, 0));
        QVERIFY(row.height() >= 2 * f.results->fontMetrics().lineSpacing());
        QVERIFY(row.width() <= f.results->viewport()->width());

        f.key(Qt::Key_Return);
        QVERIFY(!f.results->isVisible());
        QCOMPARE(f.main->currentCategoryKey(), QStringLiteral("kA"));
        QCOMPARE(f.main->categories().nodeAt(control<QTreeView>(*f.main, "tvTreeView")->currentIndex())->key,
                 QStringLiteral("kA"));
        QCOMPARE(f.main->searches().at(f.main->selectedSearchRow()).name, QStringLiteral("Owls"));
    }

    // A large index answers from a thread of its own: the rows come a moment
    // after the key; Enter before they come picks from what was typed last.
    void aLargeIndexAnswersAfterTheKey()
    {
        TestFolder folder;
        Fixture f;
        // With the threshold at 0 even this small index answers from its thread.
        f.main->searchIndex().setBackgroundFrom(0);
        f.box->start();
        f.type("OWL fact");
        QTRY_VERIFY(!f.box->finding());
        QVERIFY(f.results->isVisible());
        QCOMPARE(f.shownRows(), QStringList{"Owls  —  owl facts"});

        f.box->clear();
        f.type("cats");
        // There is no wait before Enter, so it arrives while the answer is still out. Enter must
        // settle the search itself and end the finding state.
        QVERIFY(f.box->finding());
        f.key(Qt::Key_Return);
        QVERIFY(!f.box->finding());
        QCOMPARE(f.main->searches().at(f.main->selectedSearchRow()).name, QStringLiteral("Cats, big"));
        // The answer overtaken by Enter is not shown.
        QTest::qWait(50);
        QVERIFY(!f.results->isVisible());
    }

    void downMovesAndAClickDoesWhatEnterDoes()
    {
        TestFolder folder;
        Fixture f;
        f.box->start();
        f.type("s");
        const QStringList rows = f.shownRows();
        QVERIFY(rows.size() >= 2);
        f.key(Qt::Key_Down);
        QCOMPARE(f.results->currentIndex().row(), 1);
        // The first row is current from the start, so one Down leads to row 1. Of the two Ups the
        // second finds no row above and stays at 0, without wrapping to the end.
        f.key(Qt::Key_Up);
        f.key(Qt::Key_Up);
        QCOMPARE(f.results->currentIndex().row(), 0);

        // Matched by its beginning, because the keywords and category follow the name in the row's
        // text. With no match value(0) gives an invalid index, which the next check reports.
        const QModelIndex cats = f.results->model()->match(f.results->model()->index(0, 0),
                                                          Qt::DisplayRole, "Cats, big", 1,
                                                          Qt::MatchStartsWith).value(0);
        QVERIFY(cats.isValid());
        // visualRect() is in the viewport's coordinates, so the click goes to the viewport and not
        // to the list itself.
        QTest::mouseClick(f.results->viewport(), Qt::LeftButton, {},
                          f.results->visualRect(cats).center());
        QCOMPARE(f.main->currentCategoryKey(), QStringLiteral("kA"));
        QCOMPARE(f.main->searches().at(f.main->selectedSearchRow()).name, QStringLiteral("Cats, big"));
    }

    void escapeGivesTheFocusBack()
    {
        TestFolder folder;
        Fixture f;
        // The list has the focus before Ctrl+F takes it, so it is the widget Escape must return
        // to.
        f.list->setFocus();
        f.key(Qt::Key_F, Qt::ControlModifier);
        f.type("top");
        QVERIFY(f.results->isVisible());
        f.key(Qt::Key_Escape);
        QVERIFY(!f.results->isVisible());
        QCOMPARE(QApplication::focusWidget(), f.list);
    }

    // Nothing found says so; Enter on that line does nothing.
    void noMatchSaysSo()
    {
        TestFolder folder;
        Fixture f;
        f.key(Qt::Key_F, Qt::ControlModifier);
        f.type("zzqx");
        QVERIFY(f.results->isVisible());
        QCOMPARE(f.shownRows(), QStringList{"No search matches"});
        // The message is a row of the list like a result, so Enter has something to act on and
        // must pass it over, leaving the focus in the box.
        f.key(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.box);
        // Selects the old text so that the next keys replace it; otherwise the box would hold
        // "zzqxowl".
        f.box->selectAll();
        f.type("owl");
        QCOMPARE(f.shownRows().value(0).section(QStringLiteral("  \u2014  "), 0, 0), QStringLiteral("Owls"));
    }

    void shiftEnterRunsTheSearch()
    {
        TestFolder folder;
        // Declared before the fixture, so the server outlives the window that sends requests to
        // it.
        LocalServer server;
        Fixture f;
        TestFolder::session().ServiceUrls = serviceUrlsFor(server.base());
        f.box->start();
        f.type("lion");
        f.key(Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(f.main->currentCategoryKey(), QStringLiteral("kA"));
        const SearchItem &run = f.main->searches().at(f.main->selectedSearchRow());
        // "lion" stands in this search's keywords and not in its name. Its time was empty before,
        // so the one checked next comes from this run.
        QCOMPARE(run.name, QStringLiteral("Cats, big"));
        QVERIFY(!run.lastSearch.isEmpty()); // stamped by the run
        QTRY_VERIFY(!server.requestsFor("/seekwellPHP/").isEmpty());
    }

    // A search added shows in the next keystroke's results.
    void editsShowInTheNextResults()
    {
        TestFolder folder;
        Fixture f;
        // The new search goes to the category on display, so kB is shown first. The results then
        // draw on both kB and kA.
        f.show("kB");
        f.addSearch("Owl novels", "owl fiction");
        f.box->start();
        f.type("owl");
        QCOMPARE(f.shownRows(), (QStringList{"Owl novels  —  owl fiction", "Owls  —  owl facts"}));
    }
};

LUMBROOK_WIDGET_TEST_MAIN(TestFindBox)
#include "tst_findbox.moc"
