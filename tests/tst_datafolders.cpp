/*
 * Runs PrepareDataFolders on folders in different starting states and checks what is on disk
 * afterwards. The function makes the data folders, puts a copy of LKYtemp.htm into four of them,
 * and moves files held in the two Temp folders back to SearchFiles and SearchCatNotes. The tests
 * add up the results of their calls in one StoreResult, so a final check of it covers each call
 * made before.
 */
#include "TestFolder.h"
#include "store/DataFolders.h"

#include <QTest>

namespace {
const QByteArray Probe("\"<HTML> <\\HTML>\"\r\n");
const QStringList Folders{"SearchFiles", "TempSearchDat", "SearchNotes", "SearchCatNotes",
                          "TempSearchCat"};
} // namespace

class TestDataFolders : public QObject
{
    Q_OBJECT
private slots:
    void firstStartMakesFoldersAndPlaceholders()
    {
        TestFolder folder;
        StoreResult seen;
        TestFolder::write("LKYtemp.htm", Probe); // written by the browser detection
        seen += PrepareDataFolders(folder.data());
        QVERIFY(seen.ok());
        for (const QString &name : Folders)
            QVERIFY2(QFileInfo(name).isDir(), qPrintable(name));
        for (const char *name : {"TempSearchDat", "TempSearchCat", "SearchFiles", "SearchCatNotes"})
            QCOMPARE(TestFolder::read(QLatin1String(name) + QStringLiteral("/LKYtemp.htm")), Probe);
        // SearchNotes is the one folder of the five that gets no copy of the page.
        QVERIFY(TestFolder::files("SearchNotes").isEmpty());
    }

    void secondStartChangesNothingButPlaceholders()
    {
        TestFolder folder;
        StoreResult seen;
        TestFolder::write("LKYtemp.htm", Probe);
        seen += PrepareDataFolders(folder.data());
        TestFolder::write("SearchFiles/R.dat", "\"a\",\"b\",\"\"\r\n");
        TestFolder::write("SearchNotes/note.dat", "\"n\"\r\n");
        // Taken after the two data files are added, so the second call must leave these alone as
        // well.
        const auto before = folder.snapshot();
        seen += PrepareDataFolders(folder.data());
        QCOMPARE(folder.snapshot(), before);
        QVERIFY(seen.ok());
    }

    void leftoverSearchFileComesBackOnce()
    {
        TestFolder folder;
        StoreResult seen;
        TestFolder::write("LKYtemp.htm", Probe);
        TestFolder::write("SearchFiles/K.dat", "\"old\",\"\",\"\"\r\n");
        // K.dat exists in both places with different text, which shows that the held copy wins
        // over "old".
        TestFolder::write("TempSearchDat/K.dat", "\"held\",\"\",\"\"\r\n");
        TestFolder::write("TempSearchCat/K.dat", "\"held note\"\r\n");
        seen += PrepareDataFolders(folder.data());
        QCOMPARE(TestFolder::read("SearchFiles/K.dat"), QByteArray("\"held\",\"\",\"\"\r\n"));
        QCOMPARE(TestFolder::read("SearchCatNotes/K.dat"), QByteArray("\"held note\"\r\n"));
        // The held copy has to be gone after the move; if it stayed, the next start would
        // overwrite newer work.
        QCOMPARE(TestFolder::files("TempSearchDat"), QStringList{"LKYtemp.htm"});
        QCOMPARE(TestFolder::files("TempSearchCat"), QStringList{"LKYtemp.htm"});

        // The user changes the file; the next start must not bring the held copy back.
        TestFolder::write("SearchFiles/K.dat", "\"newer\",\"\",\"\"\r\n");
        seen += PrepareDataFolders(folder.data());
        QCOMPARE(TestFolder::read("SearchFiles/K.dat"), QByteArray("\"newer\",\"\",\"\"\r\n"));
        QVERIFY(seen.ok());
    }

    void missingProbePageIsReportedTwice()
    {
        TestFolder folder;
        StoreResult seen;
        // LKYtemp.htm is left out on purpose, so there is no page to copy.
        TestFolder::write("TempSearchDat/K.dat", "\"held\",\"\",\"\"\r\n");
        seen += PrepareDataFolders(folder.data());
        // With round brackets this is a list of two equal entries, not a list holding the number
        // 2.
        QCOMPARE(seen.problems(), QList<StoreProblem>(2, StoreProblem::PrepareFolders));
        // The missing page does not keep the held file from coming back.
        QCOMPARE(TestFolder::read("SearchFiles/K.dat"), QByteArray("\"held\",\"\",\"\"\r\n"));
    }

    void folderThatCannotBeMadeIsReported()
    {
        TestFolder folder;
        StoreResult seen;
        TestFolder::write("LKYtemp.htm", Probe);
        // A plain file takes the name that the folder needs.
        TestFolder::write("SearchNotes", "a file in the way");
        seen += PrepareDataFolders(folder.data());
        QCOMPARE(seen.problems(), QList<StoreProblem>{StoreProblem::PrepareFolders});
        // One folder that fails does not stop the others from being made.
        QVERIFY(QFileInfo("SearchCatNotes").isDir());
    }
};

QTEST_GUILESS_MAIN(TestDataFolders)
#include "tst_datafolders.moc"
