/*
 * Checks the one-line settings file in both directions: a table of file contents with the values
 * expected from each, then the exact bytes that a write leaves behind. A test creates its
 * TestFolder before anything else, because the relative file names used after that are resolved
 * inside it. Problems come back in a StoreResult and are compared as a whole list, so an extra
 * report fails a test just as a missing one does.
 */
#include "TestFolder.h"
#include "store/Config.h"
#include "store/DataFolders.h"

#include <QTest>

Q_DECLARE_METATYPE(AppConfigData)

class TestConfig : public QObject
{
    Q_OBJECT
private slots:
    // The columns after "file" are expected results. In the damaged rows the fields before the
    // first bad one keep their values, the rest fall back to 12, false, false, true, and one
    // problem is reported.
    void read_data()
    {
        QTest::addColumn<QByteArray>("file"); // "-" for no file
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("reserved");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<bool>("problem");

        QTest::newRow("missing") << QByteArray("-") << 12 << false << false << true << false;
        QTest::newRow("default") << QByteArray("12,#FALSE#,#FALSE#,#TRUE#,\"\",\"\"\r\n") << 12
                                 << false << false << true << false;
        QTest::newRow("size 14, bold, no preview")
            << QByteArray("14,#TRUE#,#TRUE#,#FALSE#,\"\",\"\"\r\n") << 14 << true << true << false
            << false;
        // All four compared values are there and are kept; the two missing text fields alone make
        // it a problem.
        QTest::newRow("cut after field 4") << QByteArray("10,#TRUE#,#FALSE#,#FALSE#\r\n") << 10
                                           << true << false << false << true;
        QTest::newRow("cut after field 2") << QByteArray("10,#TRUE#") << 10 << true << false << true
                                           << true;
        // Fields 2 to 4 are well formed here, yet the defaults are expected: nothing after the bad
        // field is used.
        QTest::newRow("garbage in field 1") << QByteArray("huge,#TRUE#,#TRUE#,#FALSE#,\"\",\"\"\r\n")
                                            << 12 << false << false << true << true;
        QTest::newRow("garbage in field 3") << QByteArray("10,#TRUE#,maybe,#FALSE#,\"\",\"\"\r\n")
                                            << 10 << true << false << true << true;
        // Unlike a missing file, an empty one counts as damaged, though both give the defaults.
        QTest::newRow("empty file") << QByteArray("") << 12 << false << false << true << true;
        QTest::newRow("written by Windows, LF only")
            << QByteArray("10,#FALSE#,#FALSE#,#FALSE#,\"\",\"\"\n") << 10 << false << false << false
            << false;
    }
    void read()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, size);
        QFETCH(bool, bold);
        QFETCH(bool, reserved);
        QFETCH(bool, preview);
        QFETCH(bool, problem);
        TestFolder folder;
        if (file != "-")
            TestFolder::write(DataFiles::ConfigFile, file);
        StoreResult result;
        const AppConfigData c = ReadConfig(folder.data(), result);
        QCOMPARE(int(c.FontSize), size);
        QCOMPARE(c.FontBold, bold);
        QCOMPARE(c.ReservedFlag, reserved);
        QCOMPARE(c.PreviewResults, preview);
        QCOMPARE(result.problems(), problem ? QList<StoreProblem>{StoreProblem::LoadConfig}
                                            : QList<StoreProblem>());
    }

    void writeGivesTheExactLine()
    {
        TestFolder folder;
        QVERIFY(WriteConfig(folder.data(), 12, false, false, true, QString(), QString()));
        QCOMPARE(TestFolder::read(DataFiles::ConfigFile),
                 QByteArray("12,#FALSE#,#FALSE#,#TRUE#,\"\",\"\"\r\n"));
        // The second write goes to the same folder, so it must replace the first line and not add
        // to it.
        QVERIFY(WriteConfig(folder.data(), 10, true, false, false, QString(), QString()));
        QCOMPARE(TestFolder::read(DataFiles::ConfigFile),
                 QByteArray("10,#TRUE#,#FALSE#,#FALSE#,\"\",\"\"\r\n"));
    }

    void aFullDiskKeepsTheOldFileAndSaysSo()
    {
        TestFolder folder;
        WriteConfig(folder.data(), 14, true, false, false, QString(), QString());
        const QByteArray before = TestFolder::read(DataFiles::ConfigFile);
        StoreResult result;
        {
            // The new line takes 33 bytes, more than the limit lets through. The inner block ends
            // the limit before the results are checked.
            FileSizeLimit full(8);
            result = WriteConfig(folder.data(), 10, false, false, true, QString(), QString());
        }
        QCOMPARE(result.problems(), QList<StoreProblem>{StoreProblem::SaveConfig});
        QCOMPARE(TestFolder::read(DataFiles::ConfigFile), before);
        // No partly written or temporary file may stay beside the old one.
        QCOMPARE(TestFolder::files("."), QStringList{DataFiles::ConfigFile});
    }

    void writeFailureIsReportedAndChangesNothingInMemory()
    {
        TestFolder folder;
        // A folder bearing the file's name stands in the way, so the write cannot succeed.
        QDir().mkdir(DataFiles::ConfigFile);
        QCOMPARE(WriteConfig(folder.data(), 10, true, false, false, QString(), QString())
                     .problems(),
                 QList<StoreProblem>{StoreProblem::SaveConfig});
        // The size is still the default 12, not the 10 of the failed write.
        QCOMPARE(int(TestFolder::session().AppConfig.FontSize), 12);
    }
};

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
