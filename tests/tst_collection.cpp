/*
 * Checks that a change made through Collection shows up alike in three places: the tree in memory,
 * the file on the disk and the signals sent. One table of changes feeds two tests, one where the
 * write succeeds and one where the folder is made read-only and everything must stay as it was.
 * Further tests cover saved searches and notes, and batches of new categories of which one record
 * is refused. Trees are compared as flat lists of text lines, so parents, keys, names and order
 * are all checked at once.
 */
#include "TestFolder.h"
#include "store/Collection.h"
#include "store/TreeFile.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

namespace {
// Animals › Birds › Owls, and Books.
void writeTree()
{
    // A line starts with the parent's key and holds its own key third, parents before their
    // children. The top, "R", is only named as a parent and has no line.
    TestFolder::write("SEARCHTreeview.dat", "\"R\",4,\"kA\",\"Animals\"\r\n"
                                            "\"kA\",4,\"kB\",\"Birds\"\r\n"
                                            "\"kB\",4,\"kO\",\"Owls\"\r\n"
                                            "\"R\",4,\"kK\",\"Books\"\r\n");
}

// Every category as "parent key/key/text", in the tree's order.
QStringList shape(const Collection &collection)
{
    // The top comes first, with an empty parent key, as "/R/Top", although the file has no line
    // for it.
    QStringList lines;
    for (const CategoryRecord &r : Collection::recordsOf(collection.tree().root()))
        lines << r.parentKey + u'/' + r.key + u'/' + r.text;
    return lines;
}

// A program folder with that tree, read.
struct Loaded
{
    // The folder is declared before the collection because the collection is built from its path.
    // The tree file is written in the constructor body, before readTree needs it.
    TestFolder folder;
    Collection collection{folder.data()};
    Loaded()
    {
        writeTree();
        QVERIFY(collection.readTree().ok());
    }
};

using Change = std::function<StoreResult(Collection &)>;
} // namespace

// Lets the test table keep a std::function in its QVariant cells for addColumn and QFETCH. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Change)

class TestCollection : public QObject
{
    Q_OBJECT
private slots:
    // Each row holds a change, the whole tree expected after it and the one signal expected,
    // written as its name followed by its keys.
    void changes_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("reported"); // signal name, then the keys
        QTest::newRow("one added") << Change([](Collection &c) {
            return c.addCategories({{"kK", "kN", "Novels"}});
        }) << QStringList{"/R/Top", "R/kA/Animals", "kA/kB/Birds", "kB/kO/Owls", "R/kK/Books", "kK/kN/Novels"}
                                   << QStringList{"added", "kN"};
        // "kF" may serve as a parent because it comes earlier in the same batch. The tree sorts
        // "Carp" before "Trout", while the signal keeps the order in which they were given.
        QTest::newRow("several added") << Change([](Collection &c) {
            return c.addCategories({{"R", "kF", "Fish"}, {"kF", "kF1", "Trout"}, {"kF", "kF2", "Carp"}});
        }) << QStringList{"/R/Top", "R/kA/Animals", "kA/kB/Birds", "kB/kO/Owls", "R/kK/Books", "R/kF/Fish",
                          "kF/kF2/Carp", "kF/kF1/Trout"}
                                        << QStringList{"added", "kF", "kF1", "kF2"};
        // The signal names the whole subtree, from the top down, so a listener need not look for
        // the children of a category that is already gone.
        QTest::newRow("removed with what lies below") << Change([](Collection &c) {
            return c.removeCategory("kA");
        }) << QStringList{"/R/Top", "R/kK/Books"} << QStringList{"removed", "kA", "kB", "kO"};
        QTest::newRow("renamed") << Change([](Collection &c) {
            return c.renameCategory("kB", "Aves");
        }) << QStringList{"/R/Top", "R/kA/Animals", "kA/kB/Aves", "kB/kO/Owls", "R/kK/Books"}
                                 << QStringList{"renamed", "kB"};
        // Only "kB" is reported. "Owls" goes along with it, but its own parent key does not
        // change.
        QTest::newRow("moved") << Change([](Collection &c) {
            return c.moveCategory("kB", "kK");
        }) << QStringList{"/R/Top", "R/kA/Animals", "R/kK/Books", "kK/kB/Birds", "kB/kO/Owls"}
                               << QStringList{"moved", "kB"};
    }

    // Each change is on the disk when the call returns, and reported once,
    // with every key it touched.
    void changes()
    {
        QFETCH(Change, change);
        QFETCH(QStringList, after);
        QFETCH(QStringList, reported);
        Loaded loaded;
        Collection &collection = loaded.collection;
        // Names and keys of all signals run into one flat list, so a second signal, or one of
        // another kind, makes the comparison fail.
        QStringList seen;
        // Builds one slot for each signal. The list is captured by reference because all slots add
        // to the same one.
        const auto record = [&seen](const char *name) {
            return [&seen, name](const QStringList &keys) { seen << QString::fromLatin1(name) << keys; };
        };
        connect(&collection, &Collection::categoriesAdded, this, record("added"));
        connect(&collection, &Collection::categoriesRemoved, this, record("removed"));
        connect(&collection, &Collection::categoriesRenamed, this, record("renamed"));
        connect(&collection, &Collection::categoriesMoved, this, record("moved"));

        QVERIFY(change(collection).ok());
        QCOMPARE(shape(collection), after);
        QCOMPARE(seen, reported);
        // A second collection knows only what is in the folder, so an equal shape proves that the
        // change reached the file and can be read back.
        Collection reread(loaded.folder.data());
        QVERIFY(reread.readTree().ok());
        QCOMPARE(shape(reread), after);
    }

    // A change whose file cannot be written is taken back: the tree stays
    // as the file has it, nothing is reported, and the caller hears why.
    void aFailedWriteTakesTheChangeBack()
    {
        QFETCH(Change, change);
        Loaded loaded;
        Collection &collection = loaded.collection;
        const QStringList before = shape(collection);
        const QByteArray file = TestFolder::read("SEARCHTreeview.dat");
        // The spies are attached before the change, as a signal sent earlier than that would go
        // unnoticed.
        QSignalSpy added(&collection, &Collection::categoriesAdded);
        QSignalSpy removed(&collection, &Collection::categoriesRemoved);
        QSignalSpy renamed(&collection, &Collection::categoriesRenamed);
        QSignalSpy moved(&collection, &Collection::categoriesMoved);

        // Both locks are needed: the read-only folder stops a new file from being created or
        // renamed into place, the read-only file stops writing into the old one.
        chmod(QFile::encodeName(loaded.folder.path()).constData(), 0555);
        chmod(QFile::encodeName(TestFolder::at("SEARCHTreeview.dat")).constData(), 0444);
        StoreResult result;
        {
            // Permission bits do not hold back root, so the change runs inside this scope, which
            // ends before the folder is unlocked.
            AsOrdinaryUser user;
            result = change(collection);
        }
        // Unlocked before the checks, since a failing check returns at once and would leave a
        // folder whose entries cannot be removed. Deleting the file needs write access to the
        // folder only.
        chmod(QFile::encodeName(loaded.folder.path()).constData(), 0755);
        QVERIFY(!result.ok());
        // The file and the system's reason come with the problem.
        QCOMPARE(result.failures().size(), 1);
        QCOMPARE(result.failures().first().file, TestFolder::at("SEARCHTreeview.dat"));
        QCOMPARE(result.failures().first().reason, QStringLiteral("Permission denied"));
        QCOMPARE(shape(collection), before);
        QCOMPARE(TestFolder::read("SEARCHTreeview.dat"), file);
        // Counts cannot be negative, so a sum of zero means that none of the four signals was
        // sent.
        QCOMPARE(added.count() + removed.count() + renamed.count() + moved.count(), 0);
    }
    // Qt Test finds the rows by the suffix "_data", so each change of the other test is also tried
    // with a failing write.
    void aFailedWriteTakesTheChangeBack_data() { changes_data(); }

    // Searches and notes written are reported: the list as the file now
    // holds it, the note file by its path.
    void searchesAndNotesAreReported()
    {
        Loaded loaded;
        Collection &collection = loaded.collection;
        QVERIFY(QDir().mkpath(TestFolder::at("SearchFiles")) && QDir().mkpath(TestFolder::at("SearchNotes")));
        QStringList lists;
        connect(&collection, &Collection::searchesChanged, this,
                [&lists](const QString &key, const SearchList &items) {
                    lists << key + u' ' + QString::number(items.size());
                });
        QStringList notes;
        connect(&collection, &Collection::noteWritten, this,
                [&notes](const QString &path) { notes << path; });

        SearchList owls{{"Owl facts", "owl", ""}};
        QVERIFY(collection.saveSearches("kO", owls).ok());
        owls.append({"Barn owls", "barn owl", ""});
        // Takes the new search and also the list as it is with that search added. The signal
        // passes on the whole list, which is why 2 is expected and not 1.
        QVERIFY(collection.appendSearch("kO", owls.last(), owls).ok());
        QCOMPARE(lists, (QStringList{"kO 1", "kO 2"}));
        QCOMPARE(TestFolder::read("SearchFiles/kO.dat"),
                 QByteArray("\"Owl facts\",\"owl\",\"\"\r\n\"Barn owls\",\"barn owl\",\"\"\r\n"));

        const QString owl = TestFolder::at("SearchNotes/owl.dat");
        const QString facts = TestFolder::at("SearchNotes/owl facts.dat");
        QVERIFY(collection.writeNote(owl, "hoots"));
        // A move touches two files and reports both, first the old path, then the new one.
        QVERIFY(collection.moveSearchNote("owl", QStringLiteral("owl facts")));
        QVERIFY(!TestFolder::exists("SearchNotes/owl.dat"));
        QCOMPARE(TestFolder::read("SearchNotes/owl facts.dat"), QByteArray("\"hoots\"\r\n"));
        // Restoring to nullopt means that there was no note before, so the file is removed, and
        // that is reported too.
        QVERIFY(collection.restoreNote(facts, std::nullopt));
        QVERIFY(!TestFolder::exists("SearchNotes/owl facts.dat"));
        // One path from the write, two from the move and one from the restore.
        QCOMPARE(notes, (QStringList{owl, owl, facts, facts}));
    }

    // Added all together or not at all: a record the tree refuses (an
    // unknown parent, a key it has) leaves none of them.
    void allOrNone()
    {
        Loaded loaded;
        Collection &collection = loaded.collection;
        const QStringList before = shape(collection);
        const QByteArray file = TestFolder::read("SEARCHTreeview.dat");
        // The first two records are valid and only the third names an unknown parent, so a
        // collection that kept what it had added up to there would fail below.
        QVERIFY(!collection.addCategories({{"R", "kF", "Fish"}, {"kF", "kF1", "Trout"}, {"kX", "kF2", "Carp"}}).ok());
        // "kB" is already used under "Animals". Keys are unique in the whole tree, not just among
        // siblings, so another parent does not help.
        QVERIFY(!collection.addCategories({{"R", "kF", "Fish"}, {"kF", "kB", "Birds again"}}).ok());
        QCOMPARE(shape(collection), before);
        QCOMPARE(TestFolder::read("SEARCHTreeview.dat"), file);
    }
};

// Supplies main and runs the private slots. The moc output is included after the class because the
// class is defined in this .cpp file.
QTEST_MAIN(TestCollection)
#include "tst_collection.moc"
