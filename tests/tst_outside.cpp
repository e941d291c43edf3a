// Changes made outside the program while it runs (another machine's, brought
// by a file-sync tool; a hand edit) come in, and are never written over.
#include "WidgetTest.h"
#include "browse/CategoryTreeView.h"
#include "browse/SearchListView.h"
#include "store/Collection.h"
#include "store/SearchMerge.h"
#include "store/TreeFile.h"

#include <QSignalSpy>
#include <QStatusBar>
#include <QTreeView>

namespace {
// What a file-sync tool does: the new version written beside, then renamed
// over the file.
void syncIn(const QString &relative, const QByteArray &bytes)
{
    // Same folder as the target, so the rename stays within one file system and no half-written
    // file shows under the real name.
    const QString temporary = relative + QStringLiteral(".sync-part");
    TestFolder::write(temporary, bytes);
    // For a file that is new the first rename is enough. QFile::rename refuses to replace an
    // existing one, so that is removed first.
    QVERIFY(QFile::rename(TestFolder::at(temporary), TestFolder::at(relative))
            || (QFile::remove(TestFolder::at(relative))
                && QFile::rename(TestFolder::at(temporary), TestFolder::at(relative))));
}

// A hand edit: a line added at the end of the file, in place.
void appendInPlace(const QString &relative, const QByteArray &bytes)
{
    // Append keeps the file itself and only makes it longer, where syncIn puts another file in its
    // place; a watch may see the two differently. The bytes are flushed when `file` goes out of
    // scope.
    QFile file(TestFolder::at(relative));
    QVERIFY(file.open(QIODevice::Append));
    file.write(bytes);
}

// Fields of a record are parent key, a number, key and text. kA comes before its child kA1, the
// root R has no record, and the comma in kB's text checks that quotes hold a field together.
const QByteArray Tree = "\"R\",4,\"kA\",\"Animals\"\r\n"
                        "\"kA\",4,\"kA1\",\"Birds\"\r\n"
                        "\"R\",4,\"kB\",\"Books, films\"\r\n";
const QByteArray NewCategory = "\"R\",4,\"kN\",\"News\"\r\n";

// Every category of the tree file on the disk, as "parent/key/text".
QStringList treeOnDisk()
{
    // A tree of its own, read afresh, so what the tests compare is the disk and not the memory of
    // the collection.
    CategoryTree tree;
    StoreResult read = Load_TreeView(TestFolder::session().data(), tree);
    if (!read.ok())
        return {QStringLiteral("unreadable")};
    QStringList lines;
    // The root comes with it, under an empty parent key: "/R/Top".
    for (const CategoryRecord &r : Collection::recordsOf(tree.root()))
        lines << r.parentKey + u'/' + r.key + u'/' + r.text;
    lines.sort();
    return lines;
}

SearchList searchesOnDisk(const QString &key)
{
    // The problems met are dropped: a list that cannot be read comes back empty.
    StoreResult read;
    return LoadSearchList(TestFolder::session().data(), key, read).value_or(SearchList());
}

using Change = std::function<StoreResult(Collection &)>;

// Name, keywords and a third field that holds a date once the search is run.
const SearchItem A{"A", "a words", ""}, B{"B", "b words", ""}, C{"C", "c words", ""},
    X{"X", "x words", ""}, Y{"Y", "y words", ""}, Z{"Z", "z words", ""};
} // namespace

// Lets a Change pass through a column of test data, which needs a known metatype. The macro has to
// stand outside the namespace.
Q_DECLARE_METATYPE(Change)

class TestOutside : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Modal::setHandler({}); }

    // The list as it was (base), as changed here (mine) and outside (theirs).
    void mergedRecordByRecord_data()
    {
        QTest::addColumn<SearchList>("base");
        QTest::addColumn<SearchList>("mine");
        QTest::addColumn<SearchList>("theirs");
        QTest::addColumn<SearchList>("merged");
        // The same search by its name X in four states: changed here, changed outside, the
        // outside's under its marked name, and run here, which changes only the date.
        const SearchItem xHere{"X", "x here", ""}, xOutside{"X", "x outside", ""},
            xKept{"X (conflict M)", "x outside", ""}, xRun{"X", "x words", "Mon, Jan 5, 2004 14:05"};
        // The outside's order is the frame: A, C. What was added here, B, goes to the end.
        QTest::newRow("added on both sides") << SearchList{A} << SearchList{A, B} << SearchList{A, C}
                                             << SearchList{A, C, B};
        // A is in the base but not in mine, so it was deleted here and leaves the outside's list
        // too; C, unknown to the base, stays.
        QTest::newRow("deleted here, added outside") << SearchList{A, B} << SearchList{B}
                                                     << SearchList{A, B, C} << SearchList{B, C};
        // X became Y here and B became C outside. The two do not touch, so both changes are in the
        // result.
        QTest::newRow("changed here, another changed outside")
            << SearchList{A, B, X} << SearchList{A, B, Y} << SearchList{A, C, X}
            << SearchList{A, C, Y};
        // The name X ties the three versions together. Both sides differ from the base, so the
        // outside's gets the mark and this side's keeps the plain name.
        QTest::newRow("the same changed on both sides: the outside's kept beside")
            << SearchList{A, X} << SearchList{A, xHere} << SearchList{A, xOutside}
            << SearchList{A, xKept, xHere};
        // A run changes the date and so counts as a change. The marked one stays where the outside
        // had put X, first; this side's goes to the end.
        QTest::newRow("run here, changed outside")
            << SearchList{A, X} << SearchList{A, xRun} << SearchList{xOutside, A}
            << SearchList{xKept, A, xRun};
        // Y and Z share no name, so nothing ties them as versions of one search: X is gone and
        // both are kept.
        QTest::newRow("unrelated changes on both sides: no conflict")
            << SearchList{A, X} << SearchList{A, Y} << SearchList{A, Z} << SearchList{A, Z, Y};
        // A change outweighs a deletion: Y stays though its X is gone outside.
        QTest::newRow("changed here, deleted outside")
            << SearchList{A, X} << SearchList{A, Y} << SearchList{A} << SearchList{A, Y};
        QTest::newRow("deleted on both sides") << SearchList{A, B} << SearchList{A} << SearchList{A}
                                               << SearchList{A};
        // Equal on both sides, so B is kept once.
        QTest::newRow("the same added on both sides") << SearchList{A} << SearchList{A, B}
                                                      << SearchList{A, B} << SearchList{A, B};
        // Copies are counted, not just looked up: of two A, one was deleted here, so one remains.
        QTest::newRow("one of two alike deleted") << SearchList{A, A} << SearchList{A}
                                                  << SearchList{A, A, B} << SearchList{A, B};
        QTest::newRow("reordered outside, one added here")
            << SearchList{A, B} << SearchList{A, B, C} << SearchList{B, A} << SearchList{B, A, C};
    }
    void mergedRecordByRecord()
    {
        QFETCH(SearchList, base);
        QFETCH(SearchList, mine);
        QFETCH(SearchList, theirs);
        QFETCH(SearchList, merged);
        // The mark is passed in, so the expected names need no clock.
        const MergedSearches result = mergeSearches(base, mine, theirs, QStringLiteral(" (conflict M)"));
        QCOMPARE(result.items, merged);
        qsizetype marked = 0;
        for (const SearchItem &item : merged)
            marked += item.name.endsWith(QStringLiteral(" (conflict M)"));
        QCOMPARE(result.conflicts, marked);
        QCOMPARE(conflictMark(QDateTime({2026, 12, 17}, {23, 5})),
                 QStringLiteral(" (conflict 2026-12-17 23-05)"));
    }

    // A tree file changed outside is read in before a change of the tree is
    // written: both sides' categories are on the disk after it.
    void aTreeChangeGoesOnTopOfTheOutsideTree_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("after");
        const QStringList outside{"/R/Top", "R/kA/Animals", "kA/kA1/Birds", "R/kB/Books, films",
                                  "R/kN/News"};
        // Adds to and takes from the outside's tree, not the tree as it was before, so a change
        // that lost News would fail its row. Sorted to match treeOnDisk.
        const auto with = [&](QStringList lines, const QStringList &less = {}) {
            lines = (outside + lines);
            for (const QString &line : less)
                lines.removeAll(line);
            lines.sort();
            return lines;
        };
        QTest::newRow("added") << Change([](Collection &c) { return c.addCategories({{"kA", "kF", "Fish"}}); })
                               << with({"kA/kF/Fish"});
        // kF is the parent of kF1 in the same call, so it comes first.
        QTest::newRow("several added")
            << Change([](Collection &c) { return c.addCategories({{"R", "kF", "Fish"}, {"kF", "kF1", "Trout"}}); })
            << with({"R/kF/Fish", "kF/kF1/Trout"});
        // kN is known only from the outside's tree: without reading it in first, there would be no
        // parent to add to.
        QTest::newRow("added under the outside's") << Change([](Collection &c) {
            return c.addCategories({{"kN", "kF", "Fish"}});
        }) << with({"kN/kF/Fish"});
        QTest::newRow("renamed") << Change([](Collection &c) { return c.renameCategory("kB", "Films"); })
                                 << with({"R/kB/Films"}, {"R/kB/Books, films"});
        QTest::newRow("moved") << Change([](Collection &c) { return c.moveCategory("kA1", "kB"); })
                               << with({"kB/kA1/Birds"}, {"kA/kA1/Birds"});
        // The child kA1 goes with kA, though only kA is named.
        QTest::newRow("removed") << Change([](Collection &c) { return c.removeCategory("kA"); })
                                 << with({}, {"R/kA/Animals", "kA/kA1/Birds"});
        // No change of its own: the whole tree in memory is written, and News must be in it all
        // the same.
        QTest::newRow("written whole, as at exit") << Change([](Collection &c) { return c.writeTree(); })
                                                   << with({});
    }
    void aTreeChangeGoesOnTopOfTheOutsideTree()
    {
        QFETCH(Change, change);
        QFETCH(QStringList, after);
        TestFolder folder;
        TestFolder::write("SEARCHTreeview.dat", Tree);
        Collection collection(folder.data());
        QVERIFY(collection.readTree().ok());
        collection.startWatching();
        QSignalSpy reloaded(&collection, &Collection::reloaded);
        syncIn("SEARCHTreeview.dat", Tree + NewCategory);
        // At once, before the watch has even looked.
        QVERIFY(change(collection).ok());
        // No event loop has run since the sync, so this one signal came out of the change itself,
        // which read the file in before writing.
        QCOMPARE(reloaded.count(), 1);
        QCOMPARE(treeOnDisk(), after);
        QVERIFY(collection.tree().find("kN"));
    }

    // A tree file that cannot be read whole is left as it is: no change is
    // written over it.
    void aDamagedOutsideTreeIsNotWrittenOver()
    {
        TestFolder folder;
        TestFolder::write("SEARCHTreeview.dat", Tree);
        Collection collection(folder.data());
        QVERIFY(collection.readTree().ok());
        collection.startWatching();
        // Cut off within a quoted text, without closing quote or line end, as half a copy would
        // be.
        const QByteArray damaged = Tree + "\"R\",4,\"kN\",\"Ne";
        syncIn("SEARCHTreeview.dat", damaged);
        QVERIFY(!collection.renameCategory("kB", "Films").ok());
        QCOMPARE(TestFolder::read("SEARCHTreeview.dat"), damaged);
        // The refused name must not stay in memory, where a later write would pick it up.
        QCOMPARE(collection.tree().find("kB")->text, QStringLiteral("Books, films"));
    }

    // A list whose file changed outside is merged with it, not written over:
    // whether the file was replaced or added to in place.
    void aListChangedOutsideIsMerged_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("replaced by a sync") << false;
        QTest::newRow("added to in place") << true;
    }
    void aListChangedOutsideIsMerged()
    {
        QFETCH(bool, inPlace);
        TestFolder folder;
        TestFolder::write("SEARCHTreeview.dat", Tree);
        const QByteArray list = "\"A\",\"a words\",\"\"\r\n\"B\",\"b words\",\"\"\r\n";
        TestFolder::write("SearchFiles/kA.dat", list);
        Collection collection(folder.data());
        QVERIFY(collection.readTree().ok());
        collection.startWatching();
        StoreResult read;
        // What is loaded here is the base of the merge: it shows that B was there before, so that
        // its absence from `mine` is a deletion.
        QCOMPARE(collection.loadSearches("kA", read).value_or(SearchList()), (SearchList{A, B}));
        const QByteArray added = "\"C\",\"c words\",\"\"\r\n";
        if (inPlace)
            appendInPlace("SearchFiles/kA.dat", added);
        else
            syncIn("SearchFiles/kA.dat", list + added);

        // B deleted here: C stays.
        SearchList mine{A};
        QVERIFY(collection.saveSearches("kA", mine).ok());
        // saveSearches also gives the merged list back through its argument, so the caller can
        // show what is on the disk.
        QCOMPARE(mine, (SearchList{A, C}));
        QCOMPARE(searchesOnDisk("kA"), (SearchList{A, C}));
        // An append after another outside change.
        syncIn("SearchFiles/kA.dat", "\"A\",\"a words\",\"\"\r\n\"C\",\"c words\",\"\"\r\n"
                                     "\"Z\",\"z words\",\"\"\r\n");
        // The base is now A, C from the save above. Z came from outside and X from here, so the
        // result is A, C, Z, X.
        SearchList withX{A, C, X};
        QVERIFY(collection.appendSearch("kA", X, withX).ok());
        QCOMPARE(withX, (SearchList{A, C, Z, X}));
        QCOMPARE(searchesOnDisk("kA"), withX);
    }

    // Each kind of file changed outside is reported within a second; the
    // program's own writes are not.
    void outsideChangesAreReportedAndOwnWritesAreNot()
    {
        TestFolder folder;
        TestFolder::write("SEARCHTreeview.dat", Tree);
        TestFolder::write("SearchFiles/kA.dat", "\"A\",\"a words\",\"\"\r\n");
        TestFolder::write("SearchNotes/a words.dat", "\"a note\"\r\n");
        Collection collection(folder.data());
        QVERIFY(collection.readTree().ok());
        collection.startWatching();
        QSignalSpy reloaded(&collection, &Collection::reloaded);
        QSignalSpy searches(&collection, &Collection::searchesChangedOutside);
        QSignalSpy notes(&collection, &Collection::noteChangedOutside);

        // The program's own writes, of each kind.
        StoreResult read;
        QVERIFY(collection.loadSearches("kA", read));
        SearchList items{A, B};
        QVERIFY(collection.saveSearches("kB", items).ok());
        QVERIFY(collection.appendSearch("kA", B, items).ok());
        QVERIFY(collection.renameCategory("kB", "Films").ok());
        QVERIFY(collection.addCategories({{"R", "kF", "Fish"}}).ok());
        QVERIFY(collection.writeNote(TestFolder::at("SearchNotes/b words.dat"), "b note"));
        // qWait runs the event loop, so a false report would have had three settling times to
        // arrive.
        QTest::qWait(DataWatch::SettleMs * 3);
        QCOMPARE(reloaded.count() + searches.count() + notes.count(), 0);

        // Built on the file as it is now, with the renamed kB and the new kF in it, which the
        // reload has to keep.
        syncIn("SEARCHTreeview.dat", TestFolder::read("SEARCHTreeview.dat") + NewCategory);
        QTRY_COMPARE_WITH_TIMEOUT(reloaded.count(), 1, 1000);
        QVERIFY(collection.tree().find("kN"));
        QVERIFY(collection.tree().find("kF"));
        QCOMPARE(collection.tree().find("kB")->text, QStringLiteral("Films"));

        // One file is new and one was there before; a signal is due for each, in no fixed order,
        // so the keys are sorted.
        syncIn("SearchFiles/kN.dat", "\"N\",\"n words\",\"\"\r\n");
        appendInPlace("SearchFiles/kA.dat", "\"C\",\"c words\",\"\"\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(searches.count(), 2, 1000);
        QStringList keys{searches[0][0].toString(), searches[1][0].toString()};
        keys.sort();
        QCOMPARE(keys, (QStringList{"kA", "kN"}));

        // Deletion counts as a change. The signal carries the full path of the note.
        QVERIFY(QFile::remove(TestFolder::at("SearchNotes/a words.dat")));
        QTRY_COMPARE_WITH_TIMEOUT(notes.count(), 1, 1000);
        QCOMPARE(notes[0][0].toString(), TestFolder::at("SearchNotes/a words.dat"));
    }

    // In the window: another machine's category and search arrive while the
    // program runs; the tree and the list show them, keeping what was
    // expanded and selected, and the next commands keep both sides.
    void theWindowTakesInAndKeepsBothSides()
    {
        TestFolder folder;
        MainFixture f;
        auto *tree = control<QTreeView>(*f.main, "tvTreeView");
        auto *list = control<SearchListView>(*f.main, "lvListView");
        f.show("kA");
        tree->expand(f.main->categories().indexFor(f.main->categories().find("kA")));
        int cats = 0;
        while (cats < f.main->searches().count() && f.main->searches().at(cats).name != "Cats, big")
            ++cats;
        QVERIFY(cats < f.main->searches().count());
        list->selectRow(cats);
        const QByteArray kA = TestFolder::read("SearchFiles/kA.dat");

        syncIn("SEARCHTreeview.dat", TestFolder::read("SEARCHTreeview.dat") + NewCategory);
        syncIn("SearchFiles/kA.dat", kA + "\"Ants\",\"ant facts\",\"\"\r\n");
        // These wait with the event loop running, as the watch needs it; the 3 below is the two
        // searches of the fixture and Ants.
        QTRY_VERIFY_WITH_TIMEOUT(f.main->categories().find("kN"), 1000);
        QTRY_COMPARE_WITH_TIMEOUT(f.main->searches().count(), 3, 1000);
        QCOMPARE(f.main->currentCategoryKey(), QStringLiteral("kA"));
        QCOMPARE(f.main->categories().nodeAt(tree->currentIndex())->key, QStringLiteral("kA"));
        // The node and index are looked up again by key, not kept from before the reload.
        QVERIFY(tree->isExpanded(f.main->categories().indexFor(f.main->categories().find("kA"))));
        QCOMPARE(f.main->searches().at(list->selectedRow()).name, QStringLiteral("Cats, big"));

        // Commands just after a change outside that the watch has not yet
        // seen: a search added, a category renamed.
        syncIn("SearchFiles/kA.dat", TestFolder::read("SearchFiles/kA.dat") + "\"Bees\",\"bee facts\",\"\"\r\n");
        syncIn("SEARCHTreeview.dat", TestFolder::read("SEARCHTreeview.dat") + "\"R\",4,\"kP\",\"Plants\"\r\n");
        f.addSearch("Wasps", "wasp facts");
        // The three shown before, Bees taken in by the save, and Wasps.
        QCOMPARE(f.main->searches().count(), 5);
        DialogScript rename{[](QDialog &d) {
            control<QLineEdit>(d, "Text2")->setText("Films");
            control<QPushButton>(d, "OKButton")->click();
        }};
        f.select("kB");
        f.trigger("mnuRenameCat");
        QStringList names;
        for (const SearchItem &item : searchesOnDisk("kA"))
            names << item.name;
        names.sort();
        QCOMPARE(names, (QStringList{"Ants", "Bees", "Cats, big", "Owls", "Wasps"}));
        const QStringList onDisk = treeOnDisk();
        QVERIFY2(onDisk.contains("R/kP/Plants") && onDisk.contains("R/kB/Films")
                     && onDisk.contains("R/kN/News"),
                 qPrintable(onDisk.join(u'|')));
    }

    // A search changed in its dialog while another machine changed it too:
    // this side's version wins, the other is kept beside it, and the status
    // bar says so.
    void theSameSearchChangedOnBothSidesKeepsBoth()
    {
        // The mark holds the minute. If it changed between the save and the check, the mark made
        // below would not match.
        awayFromTheMinuteEdge();
        TestFolder folder;
        MainFixture f;
        f.show("kA");
        auto *list = control<SearchListView>(*f.main, "lvListView");
        int owls = 0;
        while (f.main->searches().at(owls).name != "Owls")
            ++owls;
        list->selectRow(owls);
        DialogScript modify{[](QDialog &d) {
            control<QPlainTextEdit>(d, "Text4")->setPlainText("owl lore");
            // Owls differs from the base on both sides, Cats on neither, so there must be one
            // conflict only.
            syncIn("SearchFiles/kA.dat", "\"Owls\",\"owl pellets\",\"\"\r\n"
                                         "\"Cats, big\",\"lion\r\ntiger\",\"\"\r\n");
            // The watch sees it while the dialog is open.
            QTest::qWait(DataWatch::SettleMs * 4);
            control<QPushButton>(d, "OKButton")->click();
        }};
        f.trigger("mnuEditWeb");
        QStringList rows;
        // Names are cut at the first space, so the marked copy reads "Owls" and "Cats, big" reads
        // "Cats,": the rows need no time in them.
        for (const SearchItem &item : searchesOnDisk("kA"))
            rows << item.name.left(item.name.indexOf(u' ') < 0 ? item.name.size() : item.name.indexOf(u' '))
                        + u'|' + item.keywords;
        rows.sort();
        QCOMPARE(rows, (QStringList{"Cats,|lion\r\ntiger", "Owls|owl lore", "Owls|owl pellets"}));
        const QString kept = conflictMark(QDateTime::currentDateTime());
        bool marked = false;
        for (const SearchItem &item : f.main->searches().items())
            marked |= item.name == "Owls" + kept && item.keywords == "owl pellets";
        QVERIFY(marked);
        QVERIFY(control<QStatusBar>(*f.main, "sbStatusBar")->currentMessage().contains("conflict"));
        QCOMPARE(f.main->searches().count(), 3);
    }

    // A category renamed here while another machine renamed it too: this
    // side's name wins, and the status bar names the other.
    void theSameCategoryRenamedOnBothSides()
    {
        awayFromTheMinuteEdge();
        TestFolder folder;
        MainFixture f;
        f.select("kB");
        DialogScript rename{[](QDialog &d) {
            control<QLineEdit>(d, "Text2")->setText("Films");
            // The key kB stays while its text becomes "Books"; by the key both renames are known
            // to be of one category.
            syncIn("SEARCHTreeview.dat", "\"R\",4,\"kA\",\"Animals\"\r\n"
                                         "\"kA\",4,\"kA1\",\"Birds\"\r\n"
                                         "\"R\",4,\"kB\",\"Books\"\r\n");
            QTest::qWait(DataWatch::SettleMs * 4);
            control<QPushButton>(d, "OKButton")->click();
        }};
        // Gives kB a search, so that the copy has something to carry along.
        TestFolder::write("SearchFiles/kB.dat", "\"Dune\",\"dune novel\",\"\"\r\n");
        f.trigger("mnuRenameCat");
        QCOMPARE(f.main->categories().find("kB")->text, QStringLiteral("Films"));
        QCOMPARE(f.main->currentCategoryKey(), QStringLiteral("kB"));
        // The other name is kept beside it, with the category's searches.
        const QString kept = "Books" + conflictMark(QDateTime::currentDateTime());
        const SubjectCategory *copy = nullptr;
        // Looked up by text, as the copy has a key of its own; null if there is none.
        for (const auto &child : f.main->categories().root()->children)
            copy = child->text == kept ? child.get() : copy;
        QVERIFY(copy);
        // Kept as a string: the undo below takes the node away, and `copy` must not be used after
        // it.
        const QString copyKey = copy->key;
        QVERIFY(treeOnDisk().contains("R/kB/Films"));
        QVERIFY(treeOnDisk().contains("R/" + copyKey + u'/' + kept));
        QCOMPARE(searchesOnDisk(copyKey), (SearchList{{"Dune", "dune novel", ""}}));
        QVERIFY(control<QStatusBar>(*f.main, "sbStatusBar")->currentMessage().contains(kept));
        // Each is a step of its own: the copy goes first.
        f.trigger("mnuUndo");
        QVERIFY(!f.main->categories().find(copyKey));
        QCOMPARE(f.main->categories().find("kB")->text, QStringLiteral("Films"));
    }

    // The exit's writes and its tidying of the data folders keep a category
    // that arrived outside just before, with its searches.
    void theExitKeepsWhatArrivedOutside()
    {
        TestFolder folder;
        MainFixture f;
        TestFolder::session().SyncNeeded = true;
        // The searches arrive before the tree that names kN. A tidying that went by the tree in
        // memory would take this file for one without a category.
        syncIn("SearchFiles/kN.dat", "\"N\",\"n words\",\"\"\r\n");
        syncIn("SEARCHTreeview.dat", TestFolder::read("SEARCHTreeview.dat") + NewCategory);
        // Called straight after the sync, with no event loop in between, so the exit has to look
        // at the files itself.
        f.main->Form_Unload();
        QVERIFY(treeOnDisk().contains("R/kN/News"));
        QCOMPARE(searchesOnDisk("kN"), (SearchList{{"N", "n words", ""}}));
    }
};

LUMBROOK_WIDGET_TEST_MAIN(TestOutside)
#include "tst_outside.moc"
