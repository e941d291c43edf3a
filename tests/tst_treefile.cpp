/*
 * Runs loading, saving and appending of the category tree against files in a test folder, and
 * checks the tree's own rules through its model. Tests write raw record bytes, load them into a
 * CategoryTree, and then look at the sibling order, the reported problems and the bytes a save
 * leaves. A record holds a parent key, a relationship number, its own key and a text, and its
 * first key has to be known already when the record is read. StoreResult adds up the outcomes of
 * the calls, so one look at ok() or problems() covers all those added before it.
 */
#include "TestFolder.h"
#include "store/CategoryTree.h"
#include "store/DataFolders.h"
#include "store/TreeFile.h"

#include <QAbstractItemModelTester>
#include <QTest>

namespace {
// Texts of the direct children in their stored order, without grandchildren. Comparing this list
// therefore checks order and membership together.
QStringList childTexts(const SubjectCategory *node)
{
    QStringList texts;
    for (const auto &child : node->children)
        texts << child->text;
    return texts;
}
} // namespace

class TestTreeFile : public QObject
{
    Q_OBJECT
private slots:
    // A missing tree file counts as a first run and yields the three examples. Their keys share
    // the stem MonJan52004140509, taken from the time passed in, and end in 9, 09 and 509: the
    // last one, two and three digits of 140509.
    void firstRunAddsThreeExamples()
    {
        TestFolder folder;
        StoreResult seen;
        CategoryTree tree;
        // The fixed time makes the keys predictable; with the real clock they could not be written
        // out below.
        seen += Load_TreeView(folder.data(), tree, QDateTime(QDate(2004, 1, 5), QTime(14, 5, 9)));
        QCOMPARE(tree.root()->key, QStringLiteral("R"));
        QCOMPARE(tree.root()->text, QStringLiteral("Top"));
        QCOMPARE(childTexts(tree.root()),
                 (QStringList{"Example - Computer Technology", "Example - International News",
                              "Example - Medical Research"}));
        QCOMPARE(tree.find("MonJan520041405099")->text, QStringLiteral("Example - Medical Research"));
        QCOMPARE(tree.find("MonJan5200414050909")->text,
                 QStringLiteral("Example - International News"));
        QCOMPARE(tree.find("MonJan52004140509509")->text,
                 QStringLiteral("Example - Computer Technology"));
        // The examples live in memory until a save; the load itself creates no file.
        QVERIFY(!TestFolder::exists(DataFiles::TreeFile));
        QVERIFY(seen.ok());
    }

    // One order at load, insert and rename, in the C locale (which the
    // program gets under C.UTF-8) and in others; letters compare without
    // regard to case in all of them.
    void aLoadOrdersSiblingsAsAddingOneAtATimeDoes_data()
    {
        QTest::addColumn<QLocale>("locale");
        // The list below has 17 texts, so 300 rounds give the 5,100 siblings of the row names.
        // They come under two parents, which makes 10,200 records in the file.
        QTest::addColumn<int>("rounds"); // how often the texts come
        QTest::newRow("C") << QLocale::c() << 1;
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << 1;
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << 1;
        // Enough siblings for the load to share the sorting out between threads.
        QTest::newRow("C, 5,100 siblings") << QLocale::c() << 300;
        QTest::newRow("de_DE, 5,100 siblings") << QLocale(QLocale::German, QLocale::Germany) << 300;
    }
    void aLoadOrdersSiblingsAsAddingOneAtATimeDoes()
    {
        QFETCH(QLocale, locale);
        QFETCH(int, rounds);
        TestFolder folder;
        StoreResult seen;
        // Set before the trees are filled, so that an order taken from the default locale is the
        // row's in all of them.
        QLocale::setDefault(locale);
        // Texts that differ in case only, repeat, or sort apart from their
        // file order, under the root and under a child.
        const QStringList texts{"beta", "Alpha", "alpha", "Beta", "gamma", "ALPHA", "beta",
                                "Zeta", "\u00e9clair", "eclair", "10 items", "9 items", "",
                                "Science", "apple", "ABC", "Caf\u00e9"};
        QByteArray file;
        CategoryTree expected, renamed;
        for (int i = 0; i < texts.size() * rounds; ++i) {
            const QString &text = texts[i % texts.size()];
            // The root's turn comes first because k0 is itself made there: for i = 0 the record of
            // k0 under R precedes that of c0 under k0. Turned round, c0 would name a parent not
            // yet known.
            for (const QString &parent : {QStringLiteral("R"), QStringLiteral("k0")}) {
                // Separate prefixes keep the keys unique across the whole tree, as both parents
                // use the same numbers.
                const QString key = (parent == u'R' ? QStringLiteral("k%1") : QStringLiteral("c%1")).arg(i);
                file += categoryRecord(parent, key, text).toUtf8();
                expected.addCategory(parent, key, text);
                // Added under another name, then given its own.
                renamed.addCategory(parent, key, QStringLiteral("zz %1").arg(i));
                // Renamed at once, before the next text comes, so that texts equal but for case
                // reach their places in the same order as in the other trees.
                renamed.renameCategory(key, text);
            }
        }
        TestFolder::write(DataFiles::TreeFile, file);
        CategoryTree loaded;
        seen += Load_TreeView(folder.data(), loaded);
        QVERIFY(seen.ok());
        QStringList expectedRecords, loadedRecords, renamedRecords;
        // The flattened records carry the keys as well as the texts. Two "beta" siblings that
        // changed places would show here, though their texts alone would look the same.
        ParseTree(expected.root(), expectedRecords);
        ParseTree(loaded.root(), loadedRecords);
        ParseTree(renamed.root(), renamedRecords);
        QCOMPARE(loadedRecords, expectedRecords);
        // Equal lists could still all lack the same records; the count shows that none of the
        // repeated texts was dropped under k0.
        QCOMPARE(childTexts(loaded.find("k0")).size(), texts.size() * rounds);
        // Written back, the file is in order, and loads the same again.
        seen += Save_TreeView_Items(folder.data(), loaded);
        CategoryTree reloaded;
        seen += Load_TreeView(folder.data(), reloaded);
        QStringList reloadedRecords;
        ParseTree(reloaded.root(), reloadedRecords);
        QCOMPARE(reloadedRecords, expectedRecords);
        QVERIFY(seen.ok());
        // Texts equal but for case stay in the order they came; the rename
        // tree got them in the same order, so the three agree whole.
        QCOMPARE(renamedRecords, expectedRecords);

        const QStringList order = childTexts(loaded.root());
        // Finds the first exact match, case included, so "Alpha" and "alpha" are looked up as
        // different texts although they sort as equals.
        auto at = [&order](const char *text) { return order.indexOf(QString::fromUtf8(text)); };
        QVERIFY(at("ABC") < at("apple"));
        QVERIFY(at("apple") < at("beta"));
        QVERIFY(at("Alpha") < at("apple"));
        QVERIFY(at("Caf\u00e9") < at("Science"));
        QVERIFY(at("Science") < at("Zeta"));
        // The default locale belongs to the process, and the tests that run after this one would
        // otherwise inherit the row's.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void aDoubleQuoteInADamagedRecordLoadsAsItIsWritten()
    {
        // Unquoted fields may hold a double quote; it is written as a single
        // quote, which sorts elsewhere: the load places it as written.
        TestFolder folder;
        StoreResult seen;
        // The first record has its quotes in the text and loads; the third has one in its key and
        // is refused. The second gives the first a neighbour whose text also starts with a d and a
        // quote-like mark.
        TestFolder::write(DataFiles::TreeFile, "\"R\",4,\"k1\",d\"Medical\"\r\n"
                                               "\"R\",4,\"k2\",\"D\u2019t\"\r\n"
                                               "\"R\",4,k\"3,\"Refused key\"\r\n");
        CategoryTree tree;
        seen += Load_TreeView(folder.data(), tree);
        QCOMPARE(seen.problems(), QList<StoreProblem>{StoreProblem::LoadTree});
        seen += Save_TreeView_Items(folder.data(), tree);
        const QByteArray first = TestFolder::read(DataFiles::TreeFile);
        QVERIFY(first.contains("\"d'Medical'\""));
        CategoryTree again;
        seen += Load_TreeView(folder.data(), again);
        seen += Save_TreeView_Items(folder.data(), again);
        // The second round must change nothing. Had the load sorted by the double quote while the
        // save wrote a single one, the next load could place the record elsewhere and the bytes
        // would differ.
        QCOMPARE(TestFolder::read(DataFiles::TreeFile), first);
    }

    // Empty is not the same as missing: a file of no bytes is a tree without categories, and no
    // examples are added to it.
    void emptyFileGivesTheRootAlone()
    {
        TestFolder folder;
        StoreResult seen;
        TestFolder::write(DataFiles::TreeFile, "");
        CategoryTree tree;
        seen += Load_TreeView(folder.data(), tree);
        QVERIFY(tree.root()->children.empty());
        // The count includes the root, which has no record in the file.
        QCOMPARE(tree.nodesInIndexOrder().size(), size_t(1));
    }

    void refusedRecordsAreReportedAndTheRestLoads()
    {
        TestFolder folder;
        StoreResult seen;
        // Records are taken in file order with no second pass. "orphan" is refused because "later"
        // is not there yet, and "orphanChild" then falls with it, while "later" itself loads. Keys
        // also name files, such as SearchFiles/kA.dat, hence the refusal of those with a
        // separator. The good record at the end shows that reading goes on after a refusal.
        TestFolder::write(DataFiles::TreeFile,
                          "\"R\",4,\"a\",\"Alpha\"\r\n"
                          "\"later\",4,\"orphan\",\"Parent comes later\"\r\n"
                          "\"orphan\",4,\"orphanChild\",\"Child of the orphan\"\r\n"
                          "\"R\",4,\"later\",\"Later\"\r\n"
                          "\"R\",4,\"a\",\"Duplicate of Alpha\"\r\n"
                          "\"R\",4,\"../../evil\",\"Climbs out\"\r\n"
                          "\"R\",4,\"x/y\",\"Has a separator\"\r\n"
                          "\"R\",4,\"\",\"Empty key\"\r\n"
                          "\"a\",4,\"b\",\"Beta, with commas, inside\"\r\n");
        CategoryTree tree;
        seen += Load_TreeView(folder.data(), tree);
        // Six of the nine records are refused: two orphans, a repeated key, two path-like keys and
        // an empty key.
        QCOMPARE(seen.problems(), QList<StoreProblem>{StoreProblem::LoadTree}); // one for the file
        QCOMPARE(childTexts(tree.root()), (QStringList{"Alpha", "Later"}));
        // With a repeated key the first record wins and its text is not overwritten.
        QCOMPARE(tree.find("a")->text, QStringLiteral("Alpha"));
        QCOMPARE(childTexts(tree.find("a")), QStringList{"Beta, with commas, inside"});
        QVERIFY(!tree.find("orphan"));
        QVERIFY(!tree.find("orphanChild"));
        QVERIFY(!tree.find("../../evil"));
        QVERIFY(!tree.find("x/y"));
    }

    void aDamagedFileIsKeptAsItWasRead()
    {
        TestFolder folder;
        StoreResult seen;
        // An open quote swallows the records after it.
        const QByteArray damaged("\"R\",4,\"a\",\"Alpha\"\r\n"
                                 "\"R\",4,\"b\",\"Beta\r\n"
                                 "\"R\",4,\"c\",\"Gamma\"\r\n");
        TestFolder::write(DataFiles::TreeFile, damaged);
        // A copy from an earlier occasion is in the way on purpose: the load has to replace it, as
        // the check further down expects the new bytes there.
        TestFolder::write(DataFiles::TreeDamaged, "an older damaged file");
        CategoryTree tree;
        seen += Load_TreeView(folder.data(), tree);
        QCOMPARE(seen.problems(), QList<StoreProblem>{StoreProblem::LoadTree});
        // Beta is lost along with Gamma, since its text never closes and the third record becomes
        // part of it.
        QCOMPARE(childTexts(tree.root()), QStringList{"Alpha"});
        // The exit rewrites the file from what loaded; the copy keeps the rest.
        seen += Save_TreeView_Items(folder.data(), tree);
        QCOMPARE(TestFolder::read(DataFiles::TreeFile), categoryRecord("R", "a", "Alpha").toUtf8());
        QCOMPARE(TestFolder::read(DataFiles::TreeDamaged), damaged);

        // A file that loads whole leaves the kept copy alone.
        seen += Load_TreeView(folder.data(), tree);
        QCOMPARE(TestFolder::read(DataFiles::TreeDamaged), damaged);
        // Results add up, so this is still the problem of the first load; the save and the second
        // load brought no other.
        QCOMPARE(seen.problems(), QList<StoreProblem>{StoreProblem::LoadTree});
    }

    void relationshipsOtherThanChild_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("parent"); // empty: refused
        QTest::newRow("4, child of field 1") << QByteArray("\"a\",4,\"n\",\"New\"") << "a";
        QTest::newRow("1, sibling of field 1") << QByteArray("\"a\",1,\"n\",\"New\"") << "R";
        // The new record names a1, whose parent is a, so as a sibling it belongs under a and not
        // under the root.
        QTest::newRow("2, sibling of a sub-category") << QByteArray("\"a1\",2,\"n\",\"New\"")
                                                      << "a";
        // The root has no parent that could take a sibling, so there is nowhere to put the record.
        QTest::newRow("sibling of the root") << QByteArray("\"R\",1,\"n\",\"New\"") << "";
        QTest::newRow("not a number") << QByteArray("\"a\",x,\"n\",\"New\"") << "";
    }
    void relationshipsOtherThanChild()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, parent);
        TestFolder folder;
        StoreResult seen;
        // The tested record comes last, when R, a and a1 all exist. A refusal can then come from
        // its relationship alone and not from an unknown key.
        TestFolder::write(DataFiles::TreeFile,
                          "\"R\",4,\"a\",\"Alpha\"\r\n\"a\",4,\"a1\",\"Alpha one\"\r\n" + record
                              + "\r\n");
        CategoryTree tree;
        seen += Load_TreeView(folder.data(), tree);
        const SubjectCategory *added = tree.find("n");
        // A refused record leaves no node "n". The null string used then compares equal to the
        // empty text in the parent column.
        QCOMPARE(added ? added->parent->key : QString(), parent);
        QCOMPARE(seen.problems().size(), parent.isEmpty() ? 1 : 0);
    }

    // A hand-made or damaged file may nest far deeper than the call stack goes.
    void aVeryDeepChainLoadsSavesAndGoes()
    {
        TestFolder folder;
        StoreResult seen;
        constexpr int Depth = 200000;
        QByteArray file;
        // Forty bytes a record is enough: the longest, with d199998 and d199999 as its keys, takes
        // 31 with its line end.
        file.reserve(Depth * 40);
        QByteArray parent("R");
        for (int level = 0; level < Depth; ++level) {
            const QByteArray key = "d" + QByteArray::number(level);
            file += "\"" + parent + "\",4,\"" + key + "\",\"Level\"\r\n";
            parent = key;
        }
        TestFolder::write(DataFiles::TreeFile, file);
        {
            // The inner scope makes the tree's destructor part of the test. It meets a chain of
            // 100,000 nodes below the root, which one call per level could run out of stack on.
            CategoryTree tree;
            seen += Load_TreeView(folder.data(), tree);
            QVERIFY(seen.ok());
            QCOMPARE(tree.nodesInIndexOrder().size(), size_t(Depth + 1));
            seen += Save_TreeView_Items(folder.data(), tree);
            // With one child per node there is nothing to sort, so a save from the top down gives
            // back the file byte for byte.
            QCOMPARE(TestFolder::read(DataFiles::TreeFile), file);
            // Cutting the chain halfway takes the lower half with it.
            QVERIFY(tree.removeCategory("d100000"));
            // Left are d0 to d99999, which is 100,000 nodes, and the root.
            QCOMPARE(tree.nodesInIndexOrder().size(), size_t(100001));
            QVERIFY(!tree.find("d150000"));
        }
        CategoryTree tree;
        seen += Load_TreeView(folder.data(), tree);
        // Clears the full chain, where the block above had cut it in half first. The root survives
        // and is still found by its key.
        tree.clear();
        QCOMPARE(tree.nodesInIndexOrder().size(), size_t(1));
        QVERIFY(tree.find("R") && !tree.find("d0"));
    }

    void deepNestingRoundTripsInPreOrder()
    {
        TestFolder folder;
        StoreResult seen;
        CategoryTree tree;
        seen += Load_TreeView(folder.data(), tree); // first run
        // Takes away the first-run examples, which would otherwise be saved among the categories
        // added below.
        tree.clear();
        // Added out of display order, six levels deep, siblings at several levels.
        QCOMPARE(tree.addCategory("R", "k2", "Zoology"), CategoryTree::AddResult::Added);
        tree.addCategory("R", "k1", "astronomy, stars");
        tree.addCategory("k1", "k3", "Telescopes");
        tree.addCategory("k1", "k4", "Comets");
        QString parent = "k4";
        for (int level = 0; level < 6; ++level) {
            const QString key = QStringLiteral("deep%1").arg(level);
            tree.addCategory(parent, key, QStringLiteral("Level %1").arg(level));
            parent = key;
        }
        tree.addCategory("k2", "k5", "Birds");
        seen += Save_TreeView_Items(folder.data(), tree);

        QStringList expected;
        // A category is followed by everything under it before its next sibling comes. So
        // "astronomy, stars" leads although it was added second and starts with a small letter,
        // and "Comets" with its six levels comes before "Telescopes".
        expected << categoryRecord("R", "k1", "astronomy, stars")
                 << categoryRecord("k1", "k4", "Comets");
        parent = "k4";
        for (int level = 0; level < 6; ++level) {
            const QString key = QStringLiteral("deep%1").arg(level);
            expected << categoryRecord(parent, key, QStringLiteral("Level %1").arg(level));
            parent = key;
        }
        expected << categoryRecord("k1", "k3", "Telescopes") << categoryRecord("R", "k2", "Zoology")
                 << categoryRecord("k2", "k5", "Birds");
        QCOMPARE(QString::fromUtf8(TestFolder::read(DataFiles::TreeFile)), expected.join(QString()));

        CategoryTree reloaded;
        seen += Load_TreeView(folder.data(), reloaded);
        QVERIFY(seen.ok());
        QCOMPARE(reloaded.nodesInIndexOrder().size(), tree.nodesInIndexOrder().size());
        QCOMPARE(reloaded.find("deep5")->parent->key, QStringLiteral("deep4"));
        QCOMPARE(reloaded.find("k1")->text, QStringLiteral("astronomy, stars"));
        seen += Save_TreeView_Items(folder.data(), reloaded);
        QCOMPARE(QString::fromUtf8(TestFolder::read(DataFiles::TreeFile)), expected.join(QString()));
    }

    void unreadableTreeFileIsNeverOverwritten()
    {
        TestFolder folder;
        StoreResult seen;
        const QByteArray content("\"R\",4,\"a\",\"Alpha\"\r\n");
        TestFolder::write(DataFiles::TreeFile, content);
        {
            // Holds the file unreadable until the end of this block; the comparison after it needs
            // to read the content again.
            UnreadableFile unreadable(folder, DataFiles::TreeFile);
            CategoryTree tree;
            seen += Load_TreeView(folder.data(), tree);
            // A file that is there but cannot be read is no first run, so no examples appear.
            QVERIFY(tree.root()->children.empty());
            // The tree is empty because the load failed, not because the user emptied it. Writing
            // it would wipe out the categories still in the file, so the save refuses and reports
            // SaveTree.
            seen += Save_TreeView_Items(folder.data(), tree); // the exit's rewrite
            QCOMPARE(seen.problems(),
                     (QList<StoreProblem>{StoreProblem::LoadTree, StoreProblem::SaveTree}));
        }
        QCOMPARE(TestFolder::read(DataFiles::TreeFile), content);

        // Once it reads again, it is written again.
        CategoryTree tree;
        seen += Load_TreeView(folder.data(), tree);
        // Changes the text so that the file shows whether the save really wrote.
        tree.renameCategory("a", "Beta");
        seen += Save_TreeView_Items(folder.data(), tree);
        QCOMPARE(TestFolder::read(DataFiles::TreeFile), QByteArray("\"R\",4,\"a\",\"Beta\"\r\n"));
    }

    void rootAloneIsWrittenAsAnEmptyFile()
    {
        TestFolder folder;
        StoreResult seen;
        TestFolder::write(DataFiles::TreeFile, "\"R\",4,\"a\",\"Alpha\"\r\n");
        CategoryTree tree;
        seen += Load_TreeView(folder.data(), tree);
        QVERIFY(tree.removeCategory("a"));
        seen += Save_TreeView_Items(folder.data(), tree);
        // Having no record for the root, a tree without categories comes to no bytes. The file
        // stays, and the next load takes it for an empty tree instead of a first run.
        QCOMPARE(TestFolder::read(DataFiles::TreeFile), QByteArray());
    }

    void appendedRecordsFollowTheirParents()
    {
        TestFolder folder;
        StoreResult seen;
        // Works without a loaded tree and on a file that does not exist yet. The second call names
        // the first one's key as its parent, which is already earlier in the file when both are
        // loaded.
        seen += AppendCategoryRecord(folder.data(), "R", "new1", "First");
        seen += AppendCategoryRecord(folder.data(), "new1", "new2", "Second");
        QCOMPARE(TestFolder::read(DataFiles::TreeFile),
                 QByteArray("\"R\",4,\"new1\",\"First\"\r\n\"new1\",4,\"new2\",\"Second\"\r\n"));
        CategoryTree tree;
        seen += Load_TreeView(folder.data(), tree);
        QCOMPARE(tree.find("new2")->parent->text, QStringLiteral("First"));
    }

    void treeRefusesBadMoves()
    {
        CategoryTree tree;
        // Follows the model's signals during the changes below and turns an inconsistency into a
        // failure of this test.
        QAbstractItemModelTester tester(&tree, QAbstractItemModelTester::FailureReportingMode::QtTest);
        tree.addCategory("R", "a", "A");
        tree.addCategory("a", "b", "B");
        tree.addCategory("b", "c", "C");
        // c lies below a, by way of b. Moving a there would close a ring no longer attached to the
        // root; a move onto itself is the shortest such ring, and the root may not move at all.
        QVERIFY(!tree.moveCategory("a", "c"));
        QVERIFY(!tree.moveCategory("a", "a"));
        QVERIFY(!tree.moveCategory("R", "a"));
        // Keys are unique in the whole tree, not just among siblings: c sits under b, and adding
        // it under a is still refused.
        QCOMPARE(tree.addCategory("a", "c", "again"), CategoryTree::AddResult::DuplicateKey);
        QVERIFY(tree.moveCategory("c", "R"));
        QCOMPARE(childTexts(tree.root()), (QStringList{"A", "C"}));
        QVERIFY(tree.renameCategory("a", "Z"));
        // A rename sorts the node anew: A becomes Z and passes C.
        QCOMPARE(childTexts(tree.root()), (QStringList{"C", "Z"}));
        QVERIFY(tree.removeCategory("a"));
        QVERIFY(!tree.find("b"));
        // b was still under a and went with it, while c had been moved out before. The root and c
        // remain.
        QCOMPARE(tree.nodesInIndexOrder().size(), size_t(2));
    }

    // Every change keeps the model sound and each node's place as the view
    // finds it: adding, renaming up and down, moving within and across
    // parents, removing, and a load.
    void theModelHoldsThroughEveryChange()
    {
        CategoryTree tree;
        QAbstractItemModelTester tester(&tree, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Checks both ways of finding a node: the row it reports must lead to it in its parent's
        // children, and its model index must lead back to it. A row left stale by a shift among
        // the siblings fails the first.
        auto placesHold = [&tree] {
            for (const SubjectCategory *node : tree.nodesInIndexOrder()) {
                const SubjectCategory *parent = node->parent;
                if (parent && parent->children[size_t(node->row())].get() != node)
                    return false;
                if (tree.nodeAt(tree.indexFor(node)) != node)
                    return false;
            }
            return true;
        };
        // Added out of order, so that new nodes land before existing ones and shift their rows.
        for (const char *text : {"m", "c", "x", "a", "q", "e"})
            tree.addCategory("R", QStringLiteral("k") + QLatin1String(text), QLatin1String(text));
        tree.addCategory("km", "kmm", "under m");
        QVERIFY(placesHold());
        // From first place to last, "a" to "zz", which moves the siblings in between up by one.
        // The next rename, "x" to "b", goes the other way.
        QVERIFY(tree.renameCategory("ka", "zz"));
        QVERIFY(placesHold());
        QVERIFY(tree.renameCategory("kx", "b"));
        QVERIFY(placesHold());
        QCOMPARE(childTexts(tree.root()), (QStringList{"b", "c", "e", "m", "q", "zz"}));
        QVERIFY(tree.moveCategory("kc", "km"));
        QVERIFY(tree.moveCategory("kmm", "R"));
        QVERIFY(placesHold());
        // kc was moved under km and goes with it, while kmm was moved out to the root and stays,
        // as "under m" in the list below shows.
        QVERIFY(tree.removeCategory("km"));
        QVERIFY(placesHold());
        QCOMPARE(childTexts(tree.root()), (QStringList{"b", "e", "q", "under m", "zz"}));

        TestFolder folder;
        StoreResult seen;
        TestFolder::write(DataFiles::TreeFile, "\"R\",4,\"k2\",\"Beta\"\r\n\"R\",4,\"k1\",\"alpha\"\r\n"
                                               "\"k1\",4,\"k3\",\"Gamma\"\r\n");
        // Loads into a tree that still has categories. They are replaced, not added to, with the
        // model tester watching the change.
        seen += Load_TreeView(folder.data(), tree);
        QVERIFY(placesHold());
        QCOMPARE(childTexts(tree.root()), (QStringList{"alpha", "Beta"}));
    }
};

// Nothing here shows a widget, so the core application is enough and no display is needed.
QTEST_GUILESS_MAIN(TestTreeFile)
#include "tst_treefile.moc"
