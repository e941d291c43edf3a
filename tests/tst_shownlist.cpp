// The list on show, without a window: what is written back, and when.
#include "TestFolder.h"
#include "browse/ShownList.h"
#include "store/Collection.h"
#include "store/DataFolders.h"

#include <QTest>

namespace {
const QByteArray Animals("\"Owls\",\"owl facts\",\"Tue, Sep 2, 2014 16:53\"\r\n"
                         "\"cats, big\",\"lion\",\"\"\r\n");
const QByteArray Books("\"Zebra\",\"stripes\",\"\"\r\n\"Atlas\",\"maps\",\"\"\r\n");

QStringList names(const ShownList &shown)
{
    QStringList n;
    for (const SearchItem &item : shown.model().items())
        n << item.name;
    return n;
}
} // namespace

class TestShownList : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_folder.emplace();
        TestFolder::write("SearchFiles/kA.dat", Animals);
        TestFolder::write("SearchFiles/kB.dat", Books);
    }
    void cleanup() { m_folder.reset(); }

    void theListOnShowIsWrittenBackBeforeAnotherTakesItsPlace()
    {
        Collection collection(m_folder->data());
        ShownList shown(collection);
        QVERIFY(shown.switchTo("kA").ok()); // nothing on show yet: nothing written
        QCOMPARE(TestFolder::read("SearchFiles/kA.dat"), Animals);
        shown.model().setLastSearch(1, "Wed, Dec 16, 2026 10:00"); // the search was run
        QVERIFY(shown.switchTo("kB").ok());
        QCOMPARE(shown.key(), QStringLiteral("kB"));
        QCOMPARE(names(shown), (QStringList{"Zebra", "Atlas"}));
        QVERIFY(TestFolder::read("SearchFiles/kA.dat")
                    .endsWith("\"cats, big\",\"lion\",\"Wed, Dec 16, 2026 10:00\"\r\n"));
        // A category without a file shows an empty list, and gets none until it has searches.
        QVERIFY(shown.switchTo("kNew").ok());
        QCOMPARE(shown.model().count(), 0);
        QCOMPARE(TestFolder::read("SearchFiles/kB.dat"), Books);
    }

    void aForgottenListIsNotWrittenBack()
    {
        Collection collection(m_folder->data());
        ShownList shown(collection);
        shown.switchTo("kA");
        // Its category was deleted, and its file with it.
        shown.forget();
        QVERIFY(QFile::remove(TestFolder::at("SearchFiles/kA.dat")));
        QVERIFY(shown.key().isEmpty() && shown.model().count() == 0);
        QVERIFY(shown.switchTo("kB").ok());
        QVERIFY(!TestFolder::exists("SearchFiles/kA.dat"));
    }

    void theBuiltInSortHoldsFromListToList()
    {
        Collection collection(m_folder->data());
        ShownList shown(collection);
        shown.switchTo("kA");
        shown.sortByText(0);
        QCOMPARE(names(shown), (QStringList{"cats, big", "Owls"}));
        shown.switchTo("kB");
        QCOMPARE(names(shown), (QStringList{"Atlas", "Zebra"}));
        // The file keeps its own order until the list is written back.
        QCOMPARE(TestFolder::read("SearchFiles/kB.dat"), Books);
        shown.sortByLastSearch();
        QVERIFY(!shown.sort().on);
        shown.switchTo("kA");
        // Each list was written back in the order it was shown.
        QCOMPARE(names(shown), (QStringList{"cats, big", "Owls"}));
        QCOMPARE(TestFolder::read("SearchFiles/kB.dat"),
                 QByteArray("\"Atlas\",\"maps\",\"\"\r\n\"Zebra\",\"stripes\",\"\"\r\n"));
    }

    void addingChangingAndRemovingKeepTheFileInStep()
    {
        Collection collection(m_folder->data());
        ShownList shown(collection);
        shown.switchTo("kB");
        shown.sortByText(0);
        StoreResult result;
        // Added at its sorted place; its record goes to the end of the file.
        QCOMPARE(shown.append({"Moon", "craters", ""}, result), 1);
        QVERIFY(result.ok());
        QCOMPARE(TestFolder::read("SearchFiles/kB.dat"), Books + "\"Moon\",\"craters\",\"\"\r\n");
        // Changed: sorted again and written back whole.
        QCOMPARE(shown.replace(0, {"Zoo", "animals", ""}, result), 2);
        QCOMPARE(names(shown), (QStringList{"Moon", "Zebra", "Zoo"}));
        QCOMPARE(TestFolder::read("SearchFiles/kB.dat"),
                 QByteArray("\"Moon\",\"craters\",\"\"\r\n\"Zebra\",\"stripes\",\"\"\r\n"
                            "\"Zoo\",\"animals\",\"\"\r\n"));
        QVERIFY(shown.removeSearch(1).ok());
        QCOMPARE(TestFolder::read("SearchFiles/kB.dat"),
                 QByteArray("\"Moon\",\"craters\",\"\"\r\n\"Zoo\",\"animals\",\"\"\r\n"));
        QVERIFY(result.ok());
    }

    void aFailedWriteBackIsReportedAndTheNextListStillShows()
    {
        Collection collection(m_folder->data());
        ShownList shown(collection);
        shown.switchTo("kA");
        shown.model().setLastSearch(0, "Wed, Dec 16, 2026 10:00");
        // Readable, but nothing can be written.
        const QByteArray searchFiles = QFile::encodeName(TestFolder::at("SearchFiles"));
        chmod(searchFiles.constData(), 0555);
        {
            ReadOnlyFolder locked(*m_folder);
            const StoreResult result = shown.switchTo("kB");
            QCOMPARE(result.problems(), QList<StoreProblem>{StoreProblem::SaveSearches});
        }
        chmod(searchFiles.constData(), 0755);
        QCOMPARE(names(shown), (QStringList{"Zebra", "Atlas"}));
        QCOMPARE(TestFolder::read("SearchFiles/kA.dat"), Animals);
    }

private:
    std::optional<TestFolder> m_folder;
};

QTEST_GUILESS_MAIN(TestShownList)
#include "tst_shownlist.moc"
