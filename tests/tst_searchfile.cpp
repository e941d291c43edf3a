/*
 * Tests how lists of searches are loaded, saved, appended to and checked as comma-separated,
 * quoted records. The tests that touch the disk construct their own TestFolder first, then call
 * the store and compare both the bytes on disk and the problems gathered in a StoreResult. Two
 * data-driven tests stay in memory: they take the path through decodeRecordText, parseRecords and
 * searchesFromRecords as the yardstick, and hold searchesFromBytes and the piecewise
 * SearchRecordsCheck to its answers. The last tests cover memory use, very long texts and a column
 * width.
 */
#include "TestFolder.h"
#include "store/DataFolders.h"
#include "store/SearchFile.h"
#include "platform/TextCodec.h"
#include "store/RecordFile.h"
#include "store/TextRules.h"

#include <QTest>

#include <malloc.h>

class TestSearchFile : public QObject
{
    Q_OBJECT
private slots:
    void missingFileIsNoListAndNoMessage()
    {
        TestFolder folder;
        StoreResult seen;
        // The folder is made so that only the file is missing. QDir() works from the current
        // directory, so this relies on the TestFolder above being in place first.
        QDir().mkdir(DataFiles::SearchFiles);
        QCOMPARE(LoadSearchList(folder.data(), "nothing", seen), std::nullopt);
        QVERIFY(seen.ok());
    }

    // An empty list makes no file where there was none, and empties one that was.
    void anEmptyListWritesNoNewFile()
    {
        TestFolder folder;
        QDir().mkdir(DataFiles::SearchFiles);
        QVERIFY(SaveSearchList(folder.data(), "none", {}).ok());
        QVERIFY(!TestFolder::exists("SearchFiles/none.dat"));
        TestFolder::write("SearchFiles/some.dat", "\"a\",\"b\",\"\"\r\n");
        QVERIFY(SaveSearchList(folder.data(), "some", {}).ok());
        QCOMPARE(TestFolder::read("SearchFiles/some.dat"), QByteArray());
    }

    // The first search has a comma in its name and date and a line break in its keywords, so an
    // unquoted field would split into more fields or records on loading.
    void commasLineBreaksAndDatesSurvive()
    {
        TestFolder folder;
        StoreResult seen;
        QDir().mkdir(DataFiles::SearchFiles);
        const SearchList items{
            {"Cheap flights, hotels, cars", "flights\r\nLondon Paris", "Mon, Jan 5, 2004 14:05"},
            {"Empty date", "x", ""},
            {"Ünïcödé", "'exact phrase'", "Tue, Sep 2, 2014 16:53"}};
        seen += SaveSearchList(folder.data(), "K1", items);
        // The record order is name, keywords, last search, ended by CRLF. A line break inside
        // quotes is written as it stands. The accented name further on is checked by the round
        // trip below, not here.
        QVERIFY(TestFolder::read("SearchFiles/K1.dat")
                    .startsWith("\"Cheap flights, hotels, cars\",\"flights\r\nLondon Paris\",\"Mon, "
                                "Jan 5, 2004 14:05\"\r\n"));
        QCOMPARE(LoadSearchList(folder.data(), "K1", seen), std::optional<SearchList>(items));
        QVERIFY(seen.ok());
    }

    // A time such as 14:05:09 is cut to 14:05. Days of one and two digits put the seconds at
    // different positions, and the third record has none to lose, so cutting at one fixed position
    // would fail here.
    void datesWithSecondsLoseThemOnLoad()
    {
        TestFolder folder;
        StoreResult seen;
        TestFolder::write("SearchFiles/K.dat",
                          "\"a\",\"k\",\"Mon, Jan 5, 2004 14:05:09\"\r\n"
                          "\"b\",\"k\",\"Mon, Jan 15, 2004 14:05:09\"\r\n"
                          "\"c\",\"k\",\"Mon, Jan 15, 2004 14:05\"\r\n");
        const SearchList items = *LoadSearchList(folder.data(), "K", seen);
        QCOMPARE(items[0].lastSearch, QStringLiteral("Mon, Jan 5, 2004 14:05"));
        QCOMPARE(items[1].lastSearch, QStringLiteral("Mon, Jan 15, 2004 14:05"));
        QCOMPARE(items[2].lastSearch, QStringLiteral("Mon, Jan 15, 2004 14:05"));
    }

    // With the default rule damaged records stay in the list: missing fields become empty, and an
    // unclosed quote takes in the rest of the file, line end included. Two damaged records still
    // give a single problem.
    void damagedRecordIsReportedAndKept()
    {
        TestFolder folder;
        StoreResult seen;
        TestFolder::write("SearchFiles/K.dat",
                          "\"good\",\"k\",\"\"\r\n"
                          "\"short\",\"only two\"\r\n"
                          "\"cut\",\"never closed\r\n");
        const SearchList items = *LoadSearchList(folder.data(), "K", seen);
        QCOMPARE(seen.problems(), // one for the file
                 QList<StoreProblem>{StoreProblem::LoadSearches});

        // The viewer stops at the first damaged record, and reports the file once.
        StoreResult viewed;
        // With StopAtFirst the list ends before the damaged record, so just "good" is left of the
        // three.
        const std::optional<SearchList> shown =
            LoadSearchList(folder.data(), "K", viewed, DamagedRecords::StopAtFirst);
        QCOMPARE(shown, std::optional<SearchList>(SearchList{{"good", "k", ""}}));
        QCOMPARE(viewed.problems(), QList<StoreProblem>{StoreProblem::LoadSearches});
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[1], (SearchItem{"short", "only two", ""}));
        QCOMPARE(items[2], (SearchItem{"cut", "never closed\r\n", ""}));
    }

    // A file that exists but can't be read gives an empty list and a problem, unlike a missing
    // file, which gives nullopt and none. Saving that empty list must fail too, or the searches on
    // disk would be lost.
    void unreadableSearchFileIsNotReplacedByAnEmptyList()
    {
        TestFolder folder;
        StoreResult seen;
        const QByteArray content("\"Owls\",\"owl facts\",\"\"\r\n");
        TestFolder::write("SearchFiles/K.dat", content);
        {
            // Lives in its own block so that the file can be read again for the final comparison
            // once this object is destroyed.
            UnreadableFile unreadable(folder, "SearchFiles/K.dat");
            const std::optional<SearchList> shown = LoadSearchList(folder.data(), "K", seen);
            // QVERIFY leaves the test when it fails, so the dereference of shown below is reached
            // only when there is a value.
            QVERIFY(shown && shown->isEmpty());
            seen += SaveSearchList(folder.data(), "K", *shown); // leaving the category
            QCOMPARE(seen.problems(), (QList<StoreProblem>{StoreProblem::LoadSearches,
                                                                    StoreProblem::SaveSearches}));
        }
        QCOMPARE(TestFolder::read("SearchFiles/K.dat"), content);
    }

    void appendAddsOneRecord()
    {
        TestFolder folder;
        StoreResult seen;
        QDir().mkdir(DataFiles::SearchFiles);
        // The arguments run name, last search, keywords, while the record on disk has the keywords
        // second. The first call also has to create the file.
        seen += AppendSearchRecord(folder.data(), "K", "name", "Mon, Jan 5, 2004 14:05", "kw");
        seen += AppendSearchRecord(folder.data(), "K", "second", "", "kw2");
        QCOMPARE(TestFolder::read("SearchFiles/K.dat"),
                 QByteArray("\"name\",\"kw\",\"Mon, Jan 5, 2004 14:05\"\r\n\"second\",\"kw2\",\"\"\r\n"));
    }

    void failuresAreReported()
    {
        TestFolder folder;
        StoreResult seen; // no "SearchFiles" folder: nothing can be written
        // The same missing folder is reported as SaveSearches by a save and as UpdateSearches by
        // an append, in the order of the calls.
        seen += SaveSearchList(folder.data(), "K", {{"a", "b", "c"}});
        seen += AppendSearchRecord(folder.data(), "K", "a", "b", "c");
        QCOMPARE(seen.problems(), (QList<StoreProblem>{StoreProblem::SaveSearches,
                                                                StoreProblem::UpdateSearches}));
    }

    // Read from the bytes, field by field, the searches are those of the
    // records of the decoded text, in both encodings and with either rule.
    void bytesReadAsTheRecords_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8") << QByteArray("\"Caf\xC3\xA9\",\"a, b\r\nc\",\"Mon, Jan 5, 2004 13:30:09\"\r\n");
        // The byte E9 before a quote is not valid UTF-8, while C3 A9 in the next record is one
        // letter in UTF-8 and two in Windows-1252. Both readers must therefore settle on the same
        // encoding for the same bytes.
        QTest::newRow("a Windows-1252 line") << QByteArray("\"Caf\xE9\",\"k\",\"\"\n\"\xC3\xA9\",\"x\",\"\"\r\n");
        QTest::newRow("a byte-order mark") << QByteArray("\xEF\xBB\xBF\"a\",\"b\",\"c\"\r\n");
        QTest::newRow("two marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\"a\",\"b\",\"c\"\r\n");
        // The literal is split after BF because a hex escape takes in as many hex digits as
        // follow, and the "a" would become part of it.
        QTest::newRow("a mark in a field") << QByteArray("\"\xEF\xBB\xBF" "a\",\"b\",\"c\"\r\n\xEF\xBB\xBFx,y,z\r\n");
        QTest::newRow("damaged in the middle") << QByteArray("\"a\",\"b\",\"c\"\r\n\"d\",\"e\"\r\n\"f\",\"g\",\"h\"\r\n");
        QTest::newRow("an open quote") << QByteArray("\"a\",\"b\",\"c\"\r\n\"d\",\"e\r\n");
        QTest::newRow("blank lines, bare fields") << QByteArray("\r\n  x , y ,z\r\n\r\n\"p\",,\r\n");
    }
    void bytesReadAsTheRecords()
    {
        QFETCH(QByteArray, bytes);
        for (const DamagedRecords rule : {DamagedRecords::Keep, DamagedRecords::StopAtFirst}) {
            const SearchRecords expected = searchesFromRecords(parseRecords(decodeRecordText(bytes)), rule);
            const SearchRecords read = searchesFromBytes(bytes, rule);
            QCOMPARE(read.items, expected.items);
            // Each text as the record's.
            const QList<Record> records = parseRecords(decodeRecordText(bytes));
            // Under StopAtFirst the items are a leading part of the records, so the same index
            // fits both. QStringList::value gives an empty string for a field that a short record
            // lacks.
            for (qsizetype i = 0; i < read.items.size(); ++i) {
                const QStringList &f = records.at(i).fields;
                QCOMPARE(read.items.at(i),
                         (SearchItem{f.value(0), f.value(1), TrimLoadedLastSearch(f.value(2))}));
            }
            QCOMPARE(read.damaged, expected.damaged);
        }
    }

    // Fed piece by piece, in pieces of any size, the check says what the
    // loader finds of the whole: every record whole, and no NUL byte.
    void theCheckInPiecesAgreesWithTheLoader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("whole") << QByteArray("\"a\",\"b, c\r\nd\",\"e\"\r\n\"f\",\"g\",\"h\"\r\n");
        QTest::newRow("LF, bare fields, blank lines") << QByteArray("\n x ,y,z\n\n\"p\",,\n");
        QTest::newRow("no line end at the end") << QByteArray("\"a\",\"b\",\"c\"");
        QTest::newRow("Windows-1252") << QByteArray("\"Caf\xE9\",\"k\",\"\"\n");
        // This row and the next put the short record last and first: damage must be noticed at the
        // end of the input, and must not be forgotten when a whole record follows.
        QTest::newRow("two fields at the end") << QByteArray("\"a\",\"b\",\"c\"\r\n\"d\",\"e\"\r\n");
        QTest::newRow("two fields first") << QByteArray("\"d\",\"e\"\r\n\"a\",\"b\",\"c\"\r\n");
        QTest::newRow("an open quote") << QByteArray("\"a\",\"b\",\"c\"\r\n\"d\",\"e\r\n");
        QTest::newRow("four fields") << QByteArray("a,b,c,d\r\n");
        // The length is passed because the array would otherwise end at the NUL byte. The 14 bytes
        // are 4 for the first field and its comma, 5 for the second, 3 for the third and 2 for the
        // line end.
        QTest::newRow("a NUL byte") << QByteArray("\"a\",\"b\0\",\"c\"\r\n", 14);
        QTest::newRow("empty") << QByteArray();
        // The handling of marks decides the field count here. If the quote opens the field, the
        // record is "a,b" and c, two fields; if a mark before it counts as text, the commas split
        // it into three.
        QTest::newRow("a mark, then a quote and two fields")
            << QByteArray("\xEF\xBB\xBF\"a,b\",c\r\n");
        QTest::newRow("two marks, then a quote and two fields")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\"a,b\",c\r\n");
        QTest::newRow("two marks, UTF-8 throughout")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\"a\",\"caf\xC3\xA9\",\"c\"\r\n");
        QTest::newRow("three marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\"a\",b,c\r\n");
    }
    void theCheckInPiecesAgreesWithTheLoader()
    {
        QFETCH(QByteArray, bytes);
        const bool expected = !bytes.contains('\0')
                              && !searchesFromRecords(parseRecords(decodeRecordText(bytes)),
                                                      DamagedRecords::Keep)
                                      .damaged;
        QCOMPARE(!searchesFromBytes(bytes, DamagedRecords::Keep).damaged && !bytes.contains('\0'), expected);
        // Pieces of one byte split a CRLF, a two-byte letter and a byte-order mark; the last size
        // feeds the whole input at once. For empty input feed is not called, and finish alone has
        // to answer.
        for (const qsizetype size : {qsizetype(1), qsizetype(2), qsizetype(5), bytes.size() + 1}) {
            SearchRecordsCheck check;
            for (qsizetype at = 0; at < bytes.size(); at += size)
                check.feed(QByteArrayView(bytes).sliced(at, std::min(size, bytes.size() - at)));
            QVERIFY2(check.finish() == expected, qPrintable(QStringLiteral("pieces of %1").arg(size)));
        }
    }

    // A loaded list keeps its file's bytes and a few more for each search;
    // no text is made until one is asked for.
    void aLargeListTakesLittleMoreThanItsFile()
    {
        TestFolder folder;
        QByteArray bytes;
        int searches = 0;
        for (; bytes.size() < 16 * 1024 * 1024; ++searches)
            bytes += QStringLiteral("\"Search %1\",\"keyword text %1\",\"Mon, Jan 5, 2004 13:30\"\r\n")
                         .arg(searches)
                         .toUtf8();
        TestFolder::write("SearchFiles/big.dat", bytes);
        // Released before the first reading, so that the test's own copy of the file counts in
        // neither measurement.
        bytes.clear();
        // Adds the bytes in use in the heap to those in separately mapped blocks, since malloc can
        // serve a buffer as large as this file by mapping it.
        const auto held = [] {
            const struct mallinfo2 info = mallinfo2();
            return double(info.uordblks + info.hblkhd);
        };
        const double before = held();
        StoreResult result;
        const std::optional<SearchList> list = LoadSearchList(folder.data(), "big", result);
        const double taken = held() - before;
        QVERIFY(result.ok());
        QCOMPARE(list->size(), searches);
        // Asks for a text only after taken has been computed, so what at() creates is not
        // measured.
        QCOMPARE(list->at(searches - 1).keywords, QStringLiteral("keyword text %1").arg(searches - 1));
        const double file = 16.0 * 1024 * 1024;
        // With a six-digit number a row is 64 bytes, so the limit is 88 a row. Its 54 characters
        // held as UTF-16 would need 108 by themselves and fail the test.
        QVERIFY2(taken < file + 24.0 * searches,
                 qPrintable(QStringLiteral("%1 bytes for a file of %2").arg(taken).arg(file)));
    }

    // A name or last-search text of 64 KiB and more is kept whole, loaded,
    // copied from list to list, reordered and written again.
    void aLongRowKeepsItsTexts()
    {
        TestFolder folder;
        QDir().mkdir(DataFiles::SearchFiles);
        // 65535 is the largest 16-bit value and 70000 lies beyond it, so a length cut to 16 bits
        // would show. The long row stands between two others, whose texts must still be found
        // around it.
        const QString name(70000, u'n'), last(65535, u'l');
        const SearchList written{{"a", "b", "c"}, {name, "k", last}, {"d", QString(70000, u'e'), "f"}};
        QVERIFY(SaveSearchList(folder.data(), "K", written).ok());
        StoreResult result;
        const SearchList read = *LoadSearchList(folder.data(), "K", result);
        QVERIFY(result.ok());
        QCOMPARE(read, written);
        QCOMPARE(read.at(1), (SearchItem{name, "k", last}));
        SearchList copied;
        for (const qsizetype row : {2, 1, 0})
            copied.append(read, row);
        QCOMPARE(copied, read.reordered(QList<qsizetype>{2, 1, 0}));
        QCOMPARE(copied.at(1).lastSearch, last);
        // Row 1 is the long row in both orders. Replacing its last search must leave its name and
        // keywords alone, and read must still give back the bytes of the file.
        copied.setLastSearch(1, "x");
        QCOMPARE(copied.at(1), (SearchItem{name, "k", "x"}));
        QCOMPARE(read.recordBytes(), TestFolder::read("SearchFiles/K.dat"));

        // Rows in the 300th block of new texts, and a last-search text of 300 bytes.
        SearchList many;
        for (int i = 0; i < 300; ++i)
            many.append({QString::number(i), QString(60000, u'k'), QString(300, QChar(u'0' + i % 10))});
        // The order may name fewer rows than the list has. Row 299 has 9s as its last search and
        // row 0 has 0s, so a mixed-up row is noticed.
        const SearchList reversed = many.reordered(QList<qsizetype>{299, 0});
        QCOMPARE(reversed.at(0), many.at(299));
        QCOMPARE(reversed.at(0).name, QStringLiteral("299"));
        QCOMPARE(reversed.at(0).lastSearch, QString(300, u'9'));
    }

    // The cases fit a width of 2.5 times the first argument but no less than the second: 2000
    // gives 5000, while 1000 would give 2500 and gets 3200.
    void columnBaseWidth()
    {
        QCOMPARE(listColumnBase(2000, 3200), 5000);
        QCOMPARE(listColumnBase(1000, 3200), 3200);
    }
};

// Generates a main without a GUI application, so the tests need no display. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSearchFile)
#include "tst_searchfile.moc"
