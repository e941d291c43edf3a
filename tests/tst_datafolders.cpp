#include "TestFolder.h"
#include "search/BrowserDetect.h"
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
        DetectDefaultBrowser([] { return std::optional<QString>(); });
        PrepareDataFolders();
        QVERIFY(MessageBox::shown().isEmpty());
        for (const QString &name : Folders)
            QVERIFY2(QFileInfo(name).isDir(), qPrintable(name));
        for (const QString &name : {"TempSearchDat", "TempSearchCat", "SearchFiles", "SearchCatNotes"})
            QCOMPARE(TestFolder::read(name + QStringLiteral("/LKYtemp.htm")), Probe);
        QVERIFY(TestFolder::files("SearchNotes").isEmpty());
    }

    void secondStartChangesNothingButPlaceholders()
    {
        TestFolder folder;
        TestFolder::write("LKYtemp.htm", Probe);
        PrepareDataFolders();
        TestFolder::write("SearchFiles/R.dat", "\"a\",\"b\",\"\"\r\n");
        TestFolder::write("SearchNotes/note.dat", "\"n\"\r\n");
        const auto before = folder.snapshot();
        PrepareDataFolders();
        QCOMPARE(folder.snapshot(), before);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void leftoverSearchFileComesBackOnce()
    {
        TestFolder folder;
        TestFolder::write("LKYtemp.htm", Probe);
        TestFolder::write("SearchFiles/K.dat", "\"old\",\"\",\"\"\r\n");
        TestFolder::write("TempSearchDat/K.dat", "\"held\",\"\",\"\"\r\n");
        TestFolder::write("TempSearchCat/K.dat", "\"held note\"\r\n");
        PrepareDataFolders();
        QCOMPARE(TestFolder::read("SearchFiles/K.dat"), QByteArray("\"held\",\"\",\"\"\r\n"));
        QCOMPARE(TestFolder::read("SearchCatNotes/K.dat"), QByteArray("\"held note\"\r\n"));
        QCOMPARE(TestFolder::files("TempSearchDat"), QStringList{"LKYtemp.htm"});
        QCOMPARE(TestFolder::files("TempSearchCat"), QStringList{"LKYtemp.htm"});

        // The user changes the file; the next start must not bring the held copy back.
        TestFolder::write("SearchFiles/K.dat", "\"newer\",\"\",\"\"\r\n");
        PrepareDataFolders();
        QCOMPARE(TestFolder::read("SearchFiles/K.dat"), QByteArray("\"newer\",\"\",\"\"\r\n"));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void missingProbePageIsReportedTwice()
    {
        TestFolder folder;
        TestFolder::write("TempSearchDat/K.dat", "\"held\",\"\",\"\"\r\n");
        PrepareDataFolders();
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList(2, QStringLiteral("Problem preparing data folders.")));
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Serious Program Error"));
        QCOMPARE(TestFolder::read("SearchFiles/K.dat"), QByteArray("\"held\",\"\",\"\"\r\n"));
    }

    void folderThatCannotBeMadeIsReported()
    {
        TestFolder folder;
        TestFolder::write("LKYtemp.htm", Probe);
        TestFolder::write("SearchNotes", "a file in the way");
        PrepareDataFolders();
        QCOMPARE(MessageBox::shownTexts(), QStringList{"Problem preparing data folders."});
        QVERIFY(QFileInfo("SearchCatNotes").isDir());
    }
};

QTEST_GUILESS_MAIN(TestDataFolders)
#include "tst_datafolders.moc"
