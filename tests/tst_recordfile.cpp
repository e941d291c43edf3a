/*
 * Checks the text format of record files in both directions: bytes are decoded and split into
 * records, and lines are built, written, appended and read back. The parsing cases are rows of one
 * table, and each row goes through two readers, parseRecords over the decoded text and scanRecords
 * over the raw bytes, which must agree. A test that works on disk makes its TestFolder first,
 * because the relative file names it uses, in the stat call too, mean files in that folder.
 */
#include "TestFolder.h"
#include "platform/TextCodec.h"
#include "store/RecordFile.h"

#include <QElapsedTimer>
#include <QTest>

#include <sys/stat.h>

class TestRecordFile : public QObject
{
    Q_OBJECT
private slots:
    void anUnchangedFileIsNotWrittenAgain()
    {
        TestFolder folder;
        const QString text = QStringLiteral("\"a\",\"b\"\r\n");
        QVERIFY(writeRecordText(folder.data(), "F.dat", text));
        // A failed stat gives 0. Were the file missing throughout, the first comparison would pass
        // as 0 against 0, but the later check for a different inode would then fail.
        auto inode = [] {
            struct stat st{};
            return ::stat("F.dat", &st) == 0 ? st.st_ino : ino_t(0);
        };
        const ino_t first = inode();
        QVERIFY(writeRecordText(folder.data(), "F.dat", text));
        QCOMPARE(inode(), first); // a replacing write makes a new file
        // The new text has the same length as the old one, so a writer that compared only sizes
        // would skip this write.
        QVERIFY(writeRecordText(folder.data(), "F.dat", QStringLiteral("\"a\",\"c\"\r\n")));
        QVERIFY(inode() != first);
        QCOMPARE(TestFolder::read("F.dat"), QByteArray("\"a\",\"c\"\r\n"));
    }

    void parse_data()
    {
        // Every row needs one "complete" flag for each record, because parse() uses the same index
        // for both lists.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QStringList>>("records");
        QTest::addColumn<QList<bool>>("complete");

        QTest::newRow("empty file") << QByteArray() << QList<QStringList>{} << QList<bool>{};
        QTest::newRow("quoted, bare number, CR LF")
            << QByteArray("\"R\",4,\"k1\",\"News\"\r\n\"k1\",4,\"k2\",\"Sport\"\r\n")
            << QList<QStringList>{{"R", "4", "k1", "News"}, {"k1", "4", "k2", "Sport"}}
            << QList<bool>{true, true};
        QTest::newRow("comma inside quotes")
            << QByteArray("\"Books, films, music\",\"a,b\",\"\"\r\n")
            << QList<QStringList>{{"Books, films, music", "a,b", ""}} << QList<bool>{true};
        QTest::newRow("line break inside quotes")
            << QByteArray("\"name\",\"first line\r\nsecond line\",\"Mon, Jan 5, 2004 14:05\"\r\n")
            << QList<QStringList>{{"name", "first line\r\nsecond line", "Mon, Jan 5, 2004 14:05"}}
            << QList<bool>{true};
        QTest::newRow("LF only")
            << QByteArray("\"a\",\"b\"\n\"c\",\"d\"\n")
            << QList<QStringList>{{"a", "b"}, {"c", "d"}} << QList<bool>{true, true};
        // Bare booleans stay text at this level; turning them into values is left to parseBoolean.
        QTest::newRow("no line end after the last record")
            << QByteArray("12,#FALSE#,#TRUE#") << QList<QStringList>{{"12", "#FALSE#", "#TRUE#"}}
            << QList<bool>{true};
        QTest::newRow("bare fields lose surrounding blanks")
            << QByteArray(" 12 , #TRUE# ,\"x\"\r\n") << QList<QStringList>{{"12", "#TRUE#", "x"}}
            << QList<bool>{true};
        // A blank line gives no record at all, not a record with one empty field.
        QTest::newRow("blank lines are passed over")
            << QByteArray("\"a\"\r\n\r\n\"b\"\r\n") << QList<QStringList>{{"a"}, {"b"}}
            << QList<bool>{true, true};
        // The closing quote is the very last byte. The field keeps the CR LF before it, and the
        // record counts as complete.
        QTest::newRow("quote closed on the next line")
            << QByteArray("\"a\",\"b\"\r\n\"c\",\"broken\r\n\"")
            << QList<QStringList>{{"a", "b"}, {"c", "broken\r\n"}} << QList<bool>{true, true};
        // An open quote takes in everything up to the end of the data, commas and line ends
        // included. The record is still delivered, but with its flag false, so a caller can tell
        // it from a whole one.
        QTest::newRow("unterminated quote, really")
            << QByteArray("\"a\",\"b\"\r\n\"c\",\"never closed,\r\nstill\r\n")
            << QList<QStringList>{{"a", "b"}, {"c", "never closed,\r\nstill\r\n"}}
            << QList<bool>{true, false};
        QTest::newRow("trailing comma gives an empty last field")
            << QByteArray("\"a\",") << QList<QStringList>{{"a", ""}} << QList<bool>{true};
        // U+00A0 and U+3000 go at the ends of a bare field, while the U+00A0 between x and y
        // stays. The literal is split before 12 because a hex escape would otherwise take those
        // digits in.
        QTest::newRow("bare fields lose blanks of any script")
            << QByteArray("\xC2\xA0" "12\xE3\x80\x80,\xE3\x80\x80x\xC2\xA0y\r\n")
            << QList<QStringList>{{"12", "x\u00A0y"}} << QList<bool>{true};
        QTest::newRow("UTF-8 letters")
            << QByteArray("\"Caf\xC3\xA9\",\"\xE6\x96\xB0\xE9\x97\xBB\"\r\n")
            << QList<QStringList>{{"Café", "新闻"}} << QList<bool>{true};
    }

    void parse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QStringList>, records);
        QFETCH(QList<bool>, complete);
        const QList<Record> parsed = parseRecords(decodeRecordText(bytes));
        // The sizes are compared first: QCOMPARE leaves the function on a mismatch, so the loop
        // cannot index past the expected lists.
        QCOMPARE(parsed.size(), records.size());
        for (qsizetype i = 0; i < parsed.size(); ++i) {
            QCOMPARE(parsed[i].fields, records[i]);
            QCOMPARE(parsed[i].complete, complete[i]);
        }
        // The scan over the bytes as read finds the same.
        QList<QStringList> scanned;
        QList<bool> whole;
        // The scan gets the bytes undecoded and hands out views, which are copied into strings
        // here. The table therefore holds only valid UTF-8; other encodings have tests of their
        // own.
        scanRecords(QByteArrayView(bytes), [&](const RecordBytes &record) {
            QStringList fields;
            for (const QByteArrayView field : record.fields)
                fields << QString::fromUtf8(field);
            scanned << fields;
            whole << record.complete;
        });
        QCOMPARE(scanned, records);
        QCOMPARE(whole, complete);
    }

    void windows1252FileReadsAccentedNames()
    {
        // "Café", "Müller" and the euro sign as a Western Windows installation writes them.
        const QByteArray bytes("\"Caf\xE9\",\"M\xFCller \x80\",\"\"\r\n");
        // Makes sure that the fallback is what gets tested. The byte 0x80 tells Windows-1252,
        // where it is the euro sign, from Latin-1, where it is a control character.
        QVERIFY(!isValidUtf8(bytes));
        const QList<Record> parsed = parseRecords(decodeRecordText(bytes));
        QCOMPARE(parsed.size(), 1);
        QCOMPARE(parsed[0].fields,
                 (QStringList{QStringLiteral("Café"), QStringLiteral("Müller €"), QString()}));
    }

    void oneStrayByteSpoilsOnlyItsOwnLine()
    {
        // A UTF-8 file in which one line was written by a Windows installation.
        const QByteArray bytes("\"R\",4,\"k1\",\"f\xC3\xA9vr. \xE2\x82\xAC\"\r\n"
                               "\"k1\",4,\"k2\",\"Caf\xE9\"\r\n"
                               "\"R\",4,\"k3\",\"Z\xC3\xBCrich\"\n");
        // The encoding is chosen line by line. Were the whole text read as Windows-1252 because of
        // the one 0xE9, the first name would come out as "fÃ©vr. â‚¬".
        const QList<Record> parsed = parseRecords(decodeRecordText(bytes));
        QCOMPARE(parsed.size(), 3);
        QCOMPARE(parsed[0].fields.last(), QStringLiteral("févr. €"));
        QCOMPARE(parsed[1].fields.last(), QStringLiteral("Café"));
        QCOMPARE(parsed[2].fields.last(), QStringLiteral("Zürich"));
        // A UTF-8 byte order mark is no part of the first field.
        QCOMPARE(decodeRecordText("\xEF\xBB\xBF\"a\"\r\n\"\xE9\"\r\n"),
                 QStringLiteral("\"a\"\r\n\"é\"\r\n"));
    }

    void utf8NameSurvivesUnchanged()
    {
        TestFolder folder;
        const QString name = QStringLiteral("Ærø — 東京, Zürich ✓");
        QVERIFY(writeRecordFile(folder.data(), "r.dat", {RecordLine().text(name).number(4).toString()}));
        // The bytes on disk are compared before reading back, since a writer and a reader with the
        // same encoding mistake would still agree with each other.
        QCOMPARE(TestFolder::read("r.dat"), name.toUtf8().prepend('"') + "\",4\r\n");
        QList<Record> back;
        QVERIFY(readRecordFile("r.dat", back));
        QCOMPARE(back.size(), 1);
        QCOMPARE(back[0].fields, (QStringList{name, "4"}));
    }

    void writerKeepsTheFileReadable()
    {
        // Double quotes inside a text become single ones, so they cannot end the field early. This
        // is one-way: reading the line back gives 'hi', not "hi".
        const QString line =
            RecordLine().text("say \"hi\"").number(-3).boolean(true).boolean(false).toString();
        QCOMPARE(line, QStringLiteral("\"say 'hi'\",-3,#TRUE#,#FALSE#\r\n"));
    }

    void appendConvertsAnOlderWindowsFile()
    {
        TestFolder folder;
        // The old file has a Windows-1252 byte and no line end. The append has to re-encode what
        // is there and close the last line first, or the new record would run on from the old one.
        TestFolder::write("s.dat", "\"Caf\xE9\",\"k\",\"\"");
        QVERIFY(appendRecordLine(folder.data(), "s.dat", RecordLine().text("Straße").text("k2").text("").toString()));
        const QByteArray bytes = TestFolder::read("s.dat");
        QVERIFY(isValidUtf8(bytes));
        QCOMPARE(QString::fromUtf8(bytes),
                 QStringLiteral("\"Café\",\"k\",\"\"\r\n\"Straße\",\"k2\",\"\"\r\n"));
    }

    void appendCreatesAMissingFile()
    {
        TestFolder folder;
        QVERIFY(appendRecordLine(folder.data(), "new.dat", "\"a\"\r\n"));
        QVERIFY(appendRecordLine(folder.data(), "new.dat", "\"b\"\r\n"));
        QCOMPARE(TestFolder::read("new.dat"), QByteArray("\"a\"\r\n\"b\"\r\n"));
    }

    void aFullDiskLeavesFilesAsTheyWere()
    {
        TestFolder folder;
        const QByteArray original("\"a\",\"b\",\"\"\r\n");
        TestFolder::write("s.dat", original);
        {
            // The original takes 12 bytes, so the limit is 16. The append would need 31 and the
            // replacement 24, so both fail, though there is room for the first few bytes of the
            // new line.
            FileSizeLimit full(original.size() + 4);
            QVERIFY(!appendRecordLine(folder.data(), "s.dat", "\"one more\",\"x\",\"\"\r\n"));
            QVERIFY(!writeRecordFile(folder.data(), "s.dat", {"\"a longer replacement\"\r\n"}));
        }
        QCOMPARE(TestFolder::read("s.dat"), original);
        // No half-written temporary file may be left beside the original.
        QCOMPARE(TestFolder::files("."), QStringList{"s.dat"});
    }

    void aPipeIsNoRecordFile()
    {
        TestFolder folder;
        // Opening a FIFO for reading normally blocks until a writer comes, and none does here. The
        // read has to fail quickly instead of hanging, hence the limit of one second.
        QVERIFY(mkfifo("tree.dat", 0644) == 0);
        QList<Record> records;
        QElapsedTimer took;
        took.start();
        QVERIFY(!readRecordFile("tree.dat", records, nullptr, &folder.data()));
        QVERIFY(took.elapsed() < 1000);
        // Never replaced by what was read instead: nothing.
        QVERIFY(!writeRecordFile(folder.data(), "tree.dat", {"\"x\"\r\n"}));
        QVERIFY(!appendRecordLine(folder.data(), "tree.dat", "\"x\"\r\n"));
    }

    void numbersAndBooleans()
    {
        QCOMPARE(parseInt16(u" 12"), std::optional<qint16>(12));
        // A number beyond 32767 gives no value, rather than wrapping round to 4464.
        QCOMPARE(parseInt16(u"70000"), std::nullopt);
        QCOMPARE(parseInt16(u"x"), std::nullopt);
        QCOMPARE(parseBoolean(u"#TRUE#"), std::optional<bool>(true));
        // Blanks and letter case do not matter, but a word that is no boolean gives no value
        // rather than false.
        QCOMPARE(parseBoolean(u" #false# "), std::optional<bool>(false));
        QCOMPARE(parseBoolean(u"yes"), std::nullopt);
    }
};

// No widget is made here, so an application object without a GUI is enough. The moc include that
// follows is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
