#include "TestFolder.h"
#include "find/FindResults.h"
#include "find/SearchIndex.h"
#include "store/CategoryTree.h"
#include "store/Collection.h"
#include "store/Notes.h"
#include "store/SearchFile.h"
#include "store/TreeFile.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Science › Astronomy › Exoplanets, Cooking, and a note on one search.
void writeCollection()
{
    TestFolder::write("SEARCHTreeview.dat", "\"R\",4,\"kS\",\"Science\"\r\n"
                                            "\"kS\",4,\"kA\",\"Astronomy\"\r\n"
                                            "\"kA\",4,\"kE\",\"Exoplanets\"\r\n"
                                            "\"R\",4,\"kC\",\"Cooking\"\r\n");
    TestFolder::write("SearchFiles/kE.dat",
                      "\"Transit surveys\",\"exoplanet transit survey\",\"\"\r\n"
                      "\"Habitable zone\",\"habitable planets list\",\"\"\r\n");
    TestFolder::write("SearchFiles/kC.dat", "\"Caf\xC3\xA9 culture\",\"coffee houses\",\"\"\r\n"
                                            "\"Bread\",\"sourdough starter\",\"\"\r\n"
                                            "\"Planet cake\",\"cake shaped like saturn\",\"\"\r\n"
                                            "\"Pancakes\",\"batter\",\"\"\r\n");
    TestFolder::write("SearchFiles/R.dat", "\"Top one\",\"news\",\"\"\r\n");
    TestFolder::write("SearchNotes/sourdough starter.dat", "\"Feed it rye flour daily\"\r\n");
}

QStringList namesOf(const FindOutcome &outcome)
{
    QStringList names;
    for (const FoundSearch &found : outcome.rows)
        names << found.name;
    return names;
}

struct Loaded
{
    TestFolder folder;
    Collection collection{folder.data()};
    std::unique_ptr<SearchIndex> index;
    Loaded()
    {
        writeCollection();
        collection.readTree();
        index = std::make_unique<SearchIndex>(collection);
        index->build();
    }
};
// 60 shelves of 500 searches: every seventh has "Heron" in its name, every
// eleventh "egret" in its keyword text.
struct Made
{
    QString name, keywords, path;
};
QList<Made> writeShelves()
{
    QByteArray tree;
    QList<Made> made;
    for (int c = 0; c < 60; ++c) {
        const QByteArray shelf = "Shelf " + QByteArray::number(c);
        tree += "\"R\",4,\"k" + QByteArray::number(c) + "\",\"" + shelf + "\"\r\n";
        QByteArray searches;
        for (int i = 0; i < 500; ++i) {
            const int n = c * 500 + i;
            const QByteArray name = "Item " + QByteArray::number(n) + (n % 7 ? "" : " Heron");
            const QByteArray words = QByteArray("words") + (n % 11 ? "" : " egret");
            searches += "\"" + name + "\",\"" + words + "\",\"\"\r\n";
            made.append({QString::fromUtf8(name), QString::fromUtf8(words), QString::fromUtf8(shelf)});
        }
        TestFolder::write("SearchFiles/k" + QByteArray::number(c) + ".dat", searches);
    }
    TestFolder::write("SEARCHTreeview.dat", tree);
    return made;
}
} // namespace

class TestSearchIndex : public QObject
{
    Q_OBJECT
private slots:
    void finds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("a name word") << "bread" << QStringList{"Bread"};
        QTest::newRow("case and accents aside") << "CAFE" << QStringList{"Café culture"};
        QTest::newRow("accent typed, none stored") << "Transít" << QStringList{"Transit surveys"};
        QTest::newRow("a keyword word") << "saturn" << QStringList{"Planet cake"};
        QTest::newRow("the category's path") << "astronomy"
                                             << QStringList{"Habitable zone", "Transit surveys"};
        QTest::newRow("every word, each anywhere")
            << "science habitable" << QStringList{"Habitable zone"};
        QTest::newRow("a word of the note") << "rye" << QStringList{"Bread"};
        QTest::newRow("a word that no search has") << "zebra" << QStringList{};
        QTest::newRow("one of two words missing") << "bread zebra" << QStringList{};
        QTest::newRow("only blanks") << "   " << QStringList{};
        // Name before keywords before path; a word start before the inside of a word.
        QTest::newRow("ranked by field") << "planet"
                                         << QStringList{"Planet cake", "Habitable zone",
                                                        "Transit surveys"};
        QTest::newRow("word start above inside") << "cake"
                                                 << QStringList{"Planet cake", "Pancakes"};
    }

    void finds()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        Loaded loaded;
        const FindOutcome found = loaded.index->find(typed);
        QCOMPARE(namesOf(found), names);
        QCOMPARE(found.total, names.size());
        // The same on a thread of its own, as a large index finds.
        loaded.index->setBackgroundFrom(0);
        QSignalSpy answered(loaded.index.get(), &SearchIndex::found);
        loaded.index->findInBackground(typed);
        QTRY_COMPARE(answered.count(), 1);
        QCOMPARE(answered[0][0].toString(), typed);
        QCOMPARE(namesOf(answered[0][1].value<FindOutcome>()), names);
    }

    // More words than the index keeps the scores of, in one find and in turn.
    void manyWords()
    {
        Loaded loaded;
        QStringList words;
        for (const QString &whole : {QStringLiteral("sourdough"), QStringLiteral("starter")}) {
            for (int length = 1; length <= whole.size(); ++length)
                words << whole.left(length);
        }
        QCOMPARE(namesOf(loaded.index->find(words.join(u' '))), QStringList{"Bread"});
        for (const QString &word : std::as_const(words))
            QVERIFY(!loaded.index->find(word + " bread").rows.isEmpty());
        QCOMPARE(namesOf(loaded.index->find(words.join(u' '))), QStringList{"Bread"});
    }

    // An index large enough to be searched on two threads, and a word typed
    // on from another, find what a plain look at every search finds.
    void aLargeIndex()
    {
        TestFolder folder;
        const QList<Made> made = writeShelves();
        Collection collection(folder.data());
        collection.readTree();
        SearchIndex index(collection);
        index.build();
        for (const char *typed : {"her", "hero", "heron", "egret", "heron egret", "59", "shelf 59 item",
                                  "item 1 heron", "words", "e", "eg"}) {
            const QStringList words = QString::fromLatin1(typed).split(u' ');
            qsizetype expected = 0;
            for (const Made &m : std::as_const(made)) {
                expected += std::all_of(words.begin(), words.end(), [&](const QString &w) {
                    return m.name.contains(w, Qt::CaseInsensitive)
                           || m.keywords.contains(w, Qt::CaseInsensitive)
                           || m.path.contains(w, Qt::CaseInsensitive);
                });
            }
            QVERIFY(expected > 0);
            QCOMPARE(index.find(typed).total, expected);
        }
    }

    // Keys typed faster than a large index is searched: only the last text
    // is answered; a change stops a find under way, and the next one sees it.
    void aFindOvertakenIsNeverAnswered()
    {
        TestFolder folder;
        writeShelves();
        Collection collection(folder.data());
        collection.readTree();
        SearchIndex index(collection);
        index.build();
        QVERIFY(index.backgroundFrom() > 0);
        index.setBackgroundFrom(0);
        QSignalSpy answered(&index, &SearchIndex::found);
        for (const char *typed : {"e", "eg", "egr", "egret", "egret 1"})
            index.findInBackground(typed);
        QTRY_COMPARE(answered.count(), 1);
        QTest::qWait(50);
        QCOMPARE(answered.count(), 1);
        QCOMPARE(answered[0][0].toString(), QStringLiteral("egret 1"));
        QCOMPARE(answered[0][1].value<FindOutcome>().total, index.find("egret 1").total);

        answered.clear();
        const qsizetype before = index.find("heron").total;
        index.findInBackground("heron");
        QVERIFY(collection.removeCategory("k0").ok());
        QTest::qWait(50);
        QCOMPARE(answered.count(), 0);
        index.findInBackground("heron");
        QTRY_COMPARE(answered.count(), 1);
        // Shelf 0 held every seventh of its 500 searches with a heron.
        QCOMPARE(answered[0][1].value<FindOutcome>().total, before - 72);
        // One still under way when the index goes.
        index.findInBackground("e");
    }

    void rowsShowWhereTheSearchIs()
    {
        Loaded loaded;
        const FindOutcome found = loaded.index->find("transit");
        QCOMPARE(found.rows.size(), 1);
        QCOMPARE(found.rows[0].categoryKey, QStringLiteral("kE"));
        QCOMPARE(found.rows[0].keywords, QStringLiteral("exoplanet transit survey"));
        QCOMPARE(found.rows[0].path, QStringLiteral("Science › Astronomy › Exoplanets"));
        QCOMPARE(loaded.index->find("news").rows[0].path, QStringLiteral("Top"));
    }

    // Ten categories each inside the one before: a word of any of them finds
    // the searches below it, "Top" only the searches of the top itself; the
    // row shows the first and last categories of the path.
    void aDeepPath()
    {
        TestFolder folder;
        QByteArray tree;
        for (int level = 1; level <= 10; ++level)
            tree += "\"" + (level == 1 ? QByteArray("R") : "d" + QByteArray::number(level - 1))
                    + "\",4,\"d" + QByteArray::number(level) + "\",\"Level" + QByteArray::number(level)
                    + (level == 3 ? " Heron" : "") + "\"\r\n";
        TestFolder::write("SEARCHTreeview.dat", tree);
        TestFolder::write("SearchFiles/d10.dat", "\"Deepest\",\"bottom\",\"\"\r\n");
        TestFolder::write("SearchFiles/d2.dat", "\"Shallow\",\"upper\",\"\"\r\n");
        TestFolder::write("SearchFiles/R.dat", "\"At the top\",\"root\",\"\"\r\n");
        Collection collection(folder.data());
        collection.readTree();
        SearchIndex index(collection);
        index.build();
        QCOMPARE(namesOf(index.find("heron")), QStringList{"Deepest"});
        QCOMPARE(namesOf(index.find("level1 level10")), QStringList{"Deepest"});
        QCOMPARE(namesOf(index.find("level2")), (QStringList{"Deepest", "Shallow"}));
        QCOMPARE(namesOf(index.find("top")), QStringList{"At the top"});
        QCOMPARE(index.find("bottom").rows[0].path,
                 QStringLiteral("Level1 › Level2 › Level3 Heron › … › Level8 › Level9 › Level10"));
        QCOMPARE(index.find("upper").rows[0].path, QStringLiteral("Level1 › Level2"));
        QCOMPARE(index.pathOf("d10").count(u'›'), 9);
        // A rename high up shows in every path below it.
        QVERIFY(collection.renameCategory("d3", "Level3").ok());
        QVERIFY(index.find("heron").rows.isEmpty());
        QVERIFY(collection.renameCategory("d5", "Egret").ok());
        QCOMPARE(namesOf(index.find("egret")), QStringList{"Deepest"});
    }

    void aLimitAndHowManyMore()
    {
        TestFolder folder;
        QByteArray many;
        for (int i = 0; i < 250; ++i)
            many += "\"Owl " + QByteArray::number(i) + "\",\"owls\",\"\"\r\n";
        TestFolder::write("SearchFiles/R.dat", many);
        Collection collection(folder.data());
        SearchIndex index(collection);
        index.build();
        const FindOutcome found = index.find("owl", 200);
        QCOMPARE(found.rows.size(), 200);
        QCOMPARE(found.total, 250);
        FindResults results;
        results.setOutcome(found);
        QCOMPARE(results.rowCount(), 201);
        QCOMPARE(results.index(200).data().toString(), QStringLiteral("and 50 more"));
        QVERIFY(!results.flags(results.index(200)).testFlag(Qt::ItemIsSelectable));
        QVERIFY(results.index(0).data().toString().contains("owls"));
    }

    // Each kind of change made through the collection shows in the next find,
    // and a file changed outside once the finder is told.
    void followsChanges()
    {
        Loaded loaded;
        SearchIndex &index = *loaded.index;
        QSignalSpy changed(&index, &SearchIndex::changed);

        // The shown list written: a search added, one modified.
        SearchList breads{{"Bread", "sourdough starter", ""}, {"Pizza", "neapolitan dough", ""}};
        QVERIFY(loaded.collection.saveSearches("kC", breads).ok());
        QCOMPARE(namesOf(index.find("neapolitan")), QStringList{"Pizza"});
        QVERIFY(index.find("saturn").rows.isEmpty());

        // A category renamed and moved: its searches are found by the new path.
        QVERIFY(loaded.collection.renameCategory("kE", "Worlds").ok());
        QCOMPARE(index.find("worlds").total, 2);
        QVERIFY(loaded.collection.moveCategory("kE", "kC").ok());
        QCOMPARE(namesOf(index.find("cooking habitable")), QStringList{"Habitable zone"});

        // A note written, and one deleted with its search.
        QVERIFY(loaded.collection.writeNote(TestFolder::at("SearchNotes/neapolitan dough.dat"),
                                            "Tipo 00 flour"));
        QCOMPARE(namesOf(index.find("tipo")), QStringList{"Pizza"});
        QVERIFY(loaded.collection.moveSearchNote("sourdough starter", std::nullopt));
        QVERIFY(!TestFolder::exists("SearchNotes/sourdough starter.dat"));
        QVERIFY(index.find("rye").rows.isEmpty());

        // A file changed while its category was not on show.
        TestFolder::write("SearchFiles/R.dat", "\"Weather\",\"forecast\",\"\"\r\n");
        index.reloadCategory("R");
        QCOMPARE(namesOf(index.find("forecast")), QStringList{"Weather"});

        // A category deleted with its searches and sub-categories.
        QVERIFY(loaded.collection.removeCategory("kC").ok());
        QVERIFY(index.find("pizza").rows.isEmpty());
        QVERIFY(index.find("habitable").rows.isEmpty());
        QVERIFY(changed.count() >= 7);
    }

    // A list told while on show is used until another category's list is
    // shown; then its file, which the list was written back to, is read
    // instead, so that a large list left is not kept twice.
    void aListLeftIsReadFromItsFile()
    {
        Loaded loaded;
        SearchIndex &index = *loaded.index;
        index.setSearches("kC", {{"Told", "sourdough told", ""}});
        QCOMPARE(namesOf(index.find("sourdough")), QStringList{"Told"});
        index.setSearches("kC", {{"Told again", "sourdough told", ""}});
        TestFolder::write("SearchFiles/kC.dat", "\"Written\",\"sourdough written\",\"\"\r\n");
        index.setSearches("kE", {{"Shown", "exoplanet shown", ""}});
        QCOMPARE(namesOf(index.find("sourdough")), QStringList{"Written"});
        QCOMPARE(namesOf(index.find("exoplanet")), QStringList{"Shown"});
    }

    // Built on its own thread; what was told meanwhile wins over the files.
    void builtInTheBackground()
    {
        Loaded loaded;
        SearchIndex index(loaded.collection);
        QSignalSpy ready(&index, &SearchIndex::ready);
        index.buildInBackground();
        index.setSearches("kC", {{"Bagels", "boiled bread", ""}});
        TestFolder::write("SearchNotes/boiled bread.dat", "\"malt syrup\"\r\n");
        index.reloadNote("boiled bread");
        QVERIFY(ready.wait(10000) || index.isReady());
        QCOMPARE(namesOf(index.find("bread")), QStringList{"Bagels"});
        QCOMPARE(namesOf(index.find("malt")), QStringList{"Bagels"});
        QCOMPARE(namesOf(index.find("transit")), QStringList{"Transit surveys"});
    }

    // Notes of non-Latin keyword texts apart; a note under the name earlier
    // versions gave counts for a search without a note of its own.
    void notesOfEveryScript()
    {
        TestFolder folder;
        TestFolder::write("SearchFiles/R.dat", "\"Headlines\",\"新闻\",\"\"\r\n"
                                               "\"Country\",\"日本\",\"\"\r\n"
                                               "\"Weather\",\"天气\",\"\"\r\n");
        TestFolder::write("SearchNotes/新闻.dat", "\"morning papers\"\r\n");
        TestFolder::write("SearchNotes/日本.dat", "\"islands\"\r\n");
        TestFolder::write("SearchNotes/.dat", "\"an old shared note\"\r\n");
        Collection collection(folder.data());
        SearchIndex index(collection);
        index.build();
        QCOMPARE(namesOf(index.find("papers")), QStringList{"Headlines"});
        QCOMPARE(namesOf(index.find("islands")), QStringList{"Country"});
        QCOMPARE(namesOf(index.find("shared")), QStringList{"Weather"});
        // Its own note written: the old shared one no longer counts for it.
        TestFolder::write("SearchNotes/天气.dat", "\"rain\"\r\n");
        index.reloadNote("天气");
        QCOMPARE(namesOf(index.find("rain")), QStringList{"Weather"});
        QVERIFY(index.find("shared").rows.isEmpty());
    }

    // A file written by an older Windows installation is found as the list reads it.
    void windows1252File()
    {
        TestFolder folder;
        TestFolder::write("SearchFiles/R.dat", "\"Caf\xE9 r\xE9sum\xE9\",\"cr\xE8me\",\"\"\r\n");
        Collection collection(folder.data());
        SearchIndex index(collection);
        index.build();
        const FindOutcome found = index.find("resume creme");
        QCOMPARE(namesOf(found), QStringList{"Café résumé"});
        QCOMPARE(found.rows[0].keywords, QStringLiteral("crème"));
    }
};

QTEST_MAIN(TestSearchIndex)
#include "tst_searchindex.moc"
