#include "TestFolder.h"
#include "store/CategoryTree.h"
#include "store/DataFolders.h"
#include "store/Synchronise.h"
#include "store/TreeFile.h"

#include <QTest>

Q_DECLARE_METATYPE(SyncStage)

namespace {
const QByteArray Probe("\"<HTML> <\\HTML>\"\r\n");

// A used program folder: categories R, a (with a1 and a2), b, and "lun.janv.5",
// whose notes file is named without the full stops.
struct Fixture
{
    TestFolder folder;
    CategoryTree tree;
    QMap<QString, QByteArray> liveFiles;

    Fixture()
    {
        tree.addCategory("R", "a", "Alpha");
        tree.addCategory("a", "a1", "Alpha one");
        tree.addCategory("a", "a2", "Alpha two");
        tree.addCategory("R", "b", "Beta");
        tree.addCategory("R", "lun.janv.5", "Gamma");
        TestFolder::write(DataFiles::ProbePage, Probe);
        QVERIFY(PrepareDataFolders(folder.data()).ok());
        for (const char *key : {"R", "a", "a1", "a2", "b", "lun.janv.5"})
            TestFolder::write(QStringLiteral("SearchFiles/%1.dat").arg(key),
                              QByteArray("\"search of ") + key + "\",\"k\",\"\"\r\n");
        TestFolder::write("SearchFiles/stray.dat", "\"put here by hand\"\r\n");
        TestFolder::write("SearchCatNotes/a.dat", "\"note a\"\r\n");
        TestFolder::write("SearchCatNotes/a1.dat", "\"note a1\"\r\n");
        TestFolder::write("SearchCatNotes/b.dat", "\"note b\"\r\n");
        TestFolder::write("SearchCatNotes/lunjanv5.dat", "\"note gamma\"\r\n");
        TestFolder::write("SearchNotes/kw.dat", "\"search note\"\r\n");
        TestFolder::write("SearchNotes/deleted search.dat", "\"old search note\"\r\n");

        tree.removeCategory("a"); // with a1 and a2
        for (const char *path : {"SearchFiles/R.dat", "SearchFiles/b.dat",
                                 "SearchFiles/lun.janv.5.dat", "SearchCatNotes/b.dat",
                                 "SearchCatNotes/lunjanv5.dat", "SearchNotes/kw.dat",
                                 "SearchNotes/deleted search.dat"})
            liveFiles.insert(QLatin1String(path), TestFolder::read(QLatin1String(path)));
    }

    void checkLiveFilesAreBack() const
    {
        for (auto it = liveFiles.cbegin(); it != liveFiles.cend(); ++it)
            QCOMPARE(TestFolder::read(it.key()), it.value());
    }
};
} // namespace

class TestSynchronise : public QObject
{
    Q_OBJECT
private slots:
    void dropsFilesOfDeletedCategoriesOnly()
    {
        Fixture f;
        QVERIFY(Synch_ListandTree_Files(f.folder.data(), f.tree).ok());
        QCOMPARE(TestFolder::files("SearchFiles"),
                 (QStringList{"R.dat", "b.dat", "lun.janv.5.dat"}));
        QCOMPARE(TestFolder::files("SearchCatNotes"), (QStringList{"b.dat", "lunjanv5.dat"}));
        QCOMPARE(TestFolder::files("SearchNotes"), (QStringList{"deleted search.dat", "kw.dat"}));
        QVERIFY(TestFolder::files("TempSearchDat").isEmpty());
        QVERIFY(TestFolder::files("TempSearchCat").isEmpty());
        f.checkLiveFilesAreBack();

        // The next start puts the placeholder back and changes nothing else.
        QVERIFY(PrepareDataFolders(f.folder.data()).ok());
        QCOMPARE(TestFolder::files("SearchFiles"),
                 (QStringList{"LKYtemp.htm", "R.dat", "b.dat", "lun.janv.5.dat"}));
        f.checkLiveFilesAreBack();
    }

    // A category another machine added to the tree file after the tree was
    // read keeps its files.
    void filesOfCategoriesOfTheTreeFileOnDiskStay()
    {
        Fixture f;
        TestFolder::write(DataFiles::TreeFile, "\"R\",4,\"b\",\"Beta\"\r\n\"R\",4,\"a1\",\"Alpha one\"\r\n");
        QVERIFY(Synch_ListandTree_Files(f.folder.data(), f.tree).ok());
        QCOMPARE(TestFolder::files("SearchFiles"),
                 (QStringList{"R.dat", "a1.dat", "b.dat", "lun.janv.5.dat"}));
        QCOMPARE(TestFolder::files("SearchCatNotes"), (QStringList{"a1.dat", "b.dat", "lunjanv5.dat"}));
    }

    void filesOfCategoriesTheLoadRefusedStay()
    {
        // A hand-edited tree file lists a child before its parent: the child
        // is refused and kept in the damaged copy, and its searches and note
        // must outlive the next synchronisation.
        TestFolder folder;
        TestFolder::write(DataFiles::TreeFile, "\"kP\",4,\"kC\",\"Child\"\r\n"
                                               "\"R\",4,\"kP\",\"Parent\"\r\n");
        TestFolder::write("SearchFiles/kC.dat", "\"child search\",\"k\",\"\"\r\n");
        TestFolder::write("SearchCatNotes/kC.dat", "\"child note\"\r\n");
        TestFolder::write("SearchFiles/gone.dat", "\"no category\",\"k\",\"\"\r\n");
        PrepareDataFolders(folder.data());
        CategoryTree tree;
        Load_TreeView(folder.data(), tree);
        QVERIFY(!tree.find("kC"));
        QVERIFY(Synch_ListandTree_Files(folder.data(), tree));
        QCOMPARE(TestFolder::files(DataFiles::SearchFiles), QStringList{"kC.dat"});
        QCOMPARE(TestFolder::read("SearchCatNotes/kC.dat"), QByteArray("\"child note\"\r\n"));

        // The exit writes the tree without it; the next run still keeps its
        // files, for as long as the damaged copy lists it.
        Save_TreeView_Items(folder.data(), tree);
        CategoryTree next;
        Load_TreeView(folder.data(), next);
        QVERIFY(!next.find("kC"));
        QVERIFY(Synch_ListandTree_Files(folder.data(), next));
        QCOMPARE(TestFolder::files(DataFiles::SearchFiles), QStringList{"kC.dat"});
        QVERIFY(QFile::remove(DataFiles::TreeDamaged)); // repaired by hand
        CategoryTree repaired;
        Load_TreeView(folder.data(), repaired);
        QVERIFY(Synch_ListandTree_Files(folder.data(), repaired));
        QCOMPARE(TestFolder::files(DataFiles::SearchFiles), QStringList());
    }

    void cutShortAtAnyStageLosesNothing_data()
    {
        QTest::addColumn<SyncStage>("stage");
        QTest::newRow("before saving search files") << SyncStage::SaveSearchFiles;
        QTest::newRow("search files saved") << SyncStage::ClearSearchFiles;
        QTest::newRow("search files cleared") << SyncStage::SaveCatNotes;
        QTest::newRow("notes saved") << SyncStage::ClearCatNotes;
        QTest::newRow("both folders cleared") << SyncStage::CopyBack;
        QTest::newRow("copied back") << SyncStage::EmptyHolding;
    }
    void cutShortAtAnyStageLosesNothing()
    {
        QFETCH(SyncStage, stage);
        Fixture f;
        QVERIFY(!Synch_ListandTree_Files(f.folder.data(), f.tree,
                                         [&](SyncStage s) { return s != stage; }));

        // The next start.
        QVERIFY(PrepareDataFolders(f.folder.data()).ok());
        f.checkLiveFilesAreBack();
        QCOMPARE(TestFolder::files("TempSearchDat"), QStringList{"LKYtemp.htm"});
        QCOMPARE(TestFolder::files("TempSearchCat"), QStringList{"LKYtemp.htm"});

        // A later complete run tidies up what the cut-short one left.
        QVERIFY(Synch_ListandTree_Files(f.folder.data(), f.tree));
        QCOMPARE(TestFolder::files("SearchFiles"),
                 (QStringList{"R.dat", "b.dat", "lun.janv.5.dat"}));
        f.checkLiveFilesAreBack();
    }

    void failingCopyIsReportedAndStops()
    {
        Fixture f;
        QDir().mkdir("TempSearchDat/b.dat"); // a folder where a copy must go
        QCOMPARE(Synch_ListandTree_Files(f.folder.data(), f.tree).problems(),
                 QList<StoreProblem>{StoreProblem::Synchronise});
        QVERIFY(TestFolder::exists("SearchFiles/stray.dat")); // nothing was deleted
        f.checkLiveFilesAreBack();
    }

    void failingCopyBackKeepsTheFileWaiting()
    {
        Fixture f;
        // The copy back of b.dat is blocked by a folder of that name.
        QFile::rename("SearchFiles/b.dat", "SearchFiles/b.moved");
        QDir().mkdir("SearchFiles/b.dat");
        QFile::rename("SearchFiles/b.moved", "TempSearchDat/b.dat");
        QCOMPARE(Synch_ListandTree_Files(f.folder.data(), f.tree).problems(),
                 QList<StoreProblem>{StoreProblem::Synchronise});

        // Next start: b.dat cannot come back yet, so it stays in the holding folder.
        QCOMPARE(PrepareDataFolders(f.folder.data()).problems(),
                 QList<StoreProblem>{StoreProblem::PrepareFolders});
        QCOMPARE(TestFolder::read("TempSearchDat/b.dat"), f.liveFiles.value("SearchFiles/b.dat"));

        // Once the obstacle is gone, it is back where it belongs.
        QDir("SearchFiles/b.dat").removeRecursively();
        QVERIFY(PrepareDataFolders(f.folder.data()).ok());
        f.checkLiveFilesAreBack();
    }
};

QTEST_GUILESS_MAIN(TestSynchronise)
#include "tst_synchronise.moc"
