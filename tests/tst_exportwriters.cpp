/*
 * Checks the functions behind the exchange commands without a window: the HTML page and its links,
 * the transfer records, the test whether a file can be imported, and the writing of an export to
 * disk. The text tests compare whole strings built from two sample searches that cover the awkward
 * characters. The file tests pass bare names, so a TestFolder has to be made first for those names
 * to land in it. Failures come back as false or as a text, with no message box in between.
 */
#include "SpecialFiles.h"
#include "TestFolder.h"
#include "commands/exchange/ExportWriters.h"
#include "browser/ServiceAddress.h"
#include "store/RecordFile.h"

#include <QTest>

namespace {
// The prefix is already percent-encoded and goes into a link as it stands; encoding it again would
// turn %20 into %2520.
const QString Prefix = QStringLiteral("http://127.0.0.1:9/seekwellPHP/Alpha%20JSON%20v14.php?sKeyword=");
// The first search has blanks around its name and keywords. The second has HTML's special
// characters, a letter outside ASCII, a line break and no time.
const SearchList Searches{{"  Weather ", " rain radar ", "Mon, Jan 5, 2004 13:30"},
                          {"A&B <x> \"q\" caf\u00e9", "fish & chips\r\nnear", ""}};
} // namespace

class TestExportWriters : public QObject
{
    Q_OBJECT
private slots:
    // The page trims the outer blanks, writes the special characters as named entities and the
    // letter U+00E9 by its decimal number, &#233;. Inside the address the same keywords are
    // percent-encoded instead, so "&" is %26 there and &amp; in the text.
    void theHtmlPage()
    {
        const QString page = htmlPage(QStringLiteral("Food & Drink"), Searches, Prefix);
        QCOMPARE(page,
                 QStringLiteral(
                     "<HTML><head><title>Lumbrook Software Limited - Seekwell Export</title></head>"
                     "<body lang=EN-CA link=blue vlink=blue><table width=100%><tr><td><p align=left>"
                     "<font size=4 color=navy>WEB SEARCH CATEGORY -&nbsp;Food &amp; Drink</p></font>"
                     "</td></tr></table><hr>\r\n"
                     "<br><table align=center width=100%>\r\n"
                     "<tr><td><b>Weather</b><br><a href=\"http://127.0.0.1:9/seekwellPHP/Alpha%20JSON%20v14.php?"
                     "sKeyword=rain%20radar\">rain radar</a><br><br></td></tr>\r\n"
                     "<tr><td><b>A&amp;B &lt;x&gt; &quot;q&quot; caf&#233;</b><br><a href=\""
                     "http://127.0.0.1:9/seekwellPHP/Alpha%20JSON%20v14.php?sKeyword="
                     "fish%20%26%20chips%0D%0Anear\">fish &amp; chips\r\nnear</a><br><br></td></tr>\r\n"
                     "</table><hr>\r\n"
                     "</body></HTML>\r\n"));
    }

    // With a template engine the links go to it, written as HTML.
    void linksToTheEngineChosen()
    {
        // Instead of a prefix the page can take a function that turns one search's keywords into a
        // whole address. The template's own "&" then becomes &amp; in the link, while one in the
        // keywords becomes %26.
        const QString page = htmlPage(QStringLiteral("Food"), Searches, [](const QString &keywords) {
            return templateAddress(QStringLiteral("https://e.example/?x=1&q={searchTerms}"), keywords);
        });
        QVERIFY(page.contains(QStringLiteral("<a href=\"https://e.example/?x=1&amp;q=rain%20radar\">")));
        // A line break reaches the engine as blanks.
        QVERIFY(page.contains(QStringLiteral("<a href=\"https://e.example/?x=1&amp;q=fish%20%26%20chips%20%20near\">")));
    }

    void theSchemeRule_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("link");
        QTest::newRow("http") << "http://h/p?k=" << "http://h/p?k=a%20b";
        QTest::newRow("HTTP in capitals") << "HTTP://h/p?k=" << "HTTP://h/p?k=a%20b";
        QTest::newRow("https stays") << "https://h/p?k=" << "https://h/p?k=a%20b";
        QTest::newRow("a bare host") << "h/p?k=" << "HTTP://h/p?k=a%20b";
    }
    void theSchemeRule()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, link);
        QCOMPARE(searchLink(prefix, "a b"), link);
    }

    // An export's link goes to each search's engine; on the service the link
    // keeps the whole keyword text but the site.
    void eachLinkGoesToItsSearchsEngine()
    {
        SearchServiceUrls urls = serviceUrlsFor("http://127.0.0.1:9");
        urls.Engines = {{"Wiki", "https://w.example/?search={searchTerms}"}};
        QCOMPARE(exportLink(urls, "what?now"), urls.ResultsQueryPrefix + "what%3Fnow");
        // The site is cut off at "?site=", so the question mark that belongs to the keywords
        // survives as %3F.
        QCOMPARE(exportLink(urls, "what?now?site=Lumbrook%20service"), urls.ResultsQueryPrefix + "what%3Fnow");
        // For a template engine the single quotes around a phrase become double quotes, %22 in the
        // address, and the site's name picks the engine from the list.
        QCOMPARE(exportLink(urls, "'big cats'?site=Wiki"), QStringLiteral("https://w.example/?search=%22big%20cats%22"));
        const QString page = htmlPage("Animals", {{"Cats", "'big cats'?site=Wiki", ""}, {"Owls", "owls", ""}},
                                      [&urls](const QString &keywords) { return exportLink(urls, keywords); });
        QVERIFY(page.contains("https://w.example/?search=%22big%20cats%22"));
        QVERIFY(page.contains(urls.ResultsQueryPrefix + "owls"));
    }

    // A collection written with sites is read by the record readers as
    // before: three fields a record, the keyword text whole.
    void recordsWithSitesKeepTheirThreeFields()
    {
        const SearchList sited{{"Cats", "'big cats'?site=Wiki", "Mon, Jan 5, 2004 13:30"},
                               {"What", "what?now?site=Code%20search", ""}};
        const QList<Record> records = parseRecords(QString::fromUtf8(sited.recordBytes()));
        QCOMPARE(records.size(), 2);
        for (int i = 0; i < 2; ++i) {
            // The site travels inside the keyword field. A fourth field would make the file one
            // that cannot be imported, as the rows of whatCanBeImported show.
            QCOMPARE(records[i].fields.size(), 3);
            QCOMPARE(records[i].fields[1], sited[i].keywords);
        }
        // What a reader without sites sends: the terms before the first "?".
        QCOMPARE(KeywordQuery(records[0].fields[1]), QStringLiteral("%20big%20cats%20"));
        QCOMPARE(KeywordQuery(records[1].fields[1]), QStringLiteral("what"));
    }

    // Unlike the page, the records keep the outer blanks. A double quote would end its field, so
    // "q" is written as 'q'.
    void theTransferFile()
    {
        QCOMPARE(QString::fromUtf8(Searches.recordBytes()),
                 QStringLiteral("\"  Weather \",\" rain radar \",\"Mon, Jan 5, 2004 13:30\"\r\n"
                                "\"A&B <x> 'q' caf\u00e9\",\"fish & chips\r\nnear\",\"\"\r\n"));
        QCOMPARE(SearchList().recordBytes(), QByteArray());
    }

    void whatCanBeImported_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::newRow("a transfer file") << Searches.recordBytes() << true;
        QTest::newRow("empty") << QByteArray() << true;
        // The byte E9 followed by a quote is not valid UTF-8, so the file has to be read in the
        // older encoding; a lone LF ends a record too.
        QTest::newRow("Windows-1252, LF only") << QByteArray("\"Caf\xE9\",\"k\",\"\"\n") << true;
        QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << false;
        QTest::newRow("an open quote") << QByteArray("\"a\",\"b\",\"c\"\r\n\"d\",\"e\r\n") << false;
        QTest::newRow("two fields") << QByteArray("\"a\",\"b\"\r\n") << false;
        // Four fields a record: the category tree's own file is not mistaken for a transfer file.
        QTest::newRow("a tree file") << QByteArray("\"R\",4,\"k\",\"Name\"\r\n") << false;
        // Read as the list reads it: the second mark goes with the decoding.
        QTest::newRow("two byte-order marks, then two fields")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\"*,\"\"\",") << false;
        QTest::newRow("a byte-order mark") << QByteArray("\xEF\xBB\xBF\"a\",\"b\",\"c\"\r\n") << true;
    }
    void whatCanBeImported()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        TestFolder folder;
        TestFolder::write("in.txt", bytes);
        QCOMPARE(isTransferFile("in.txt"), ok);
        // A missing file is refused, whereas an empty one is accepted.
        QVERIFY(!isTransferFile("missing.txt"));
    }

    void appendAndOverwrite_data()
    {
        QTest::addColumn<QByteArray>("before"); // "-": no file
        QTest::addColumn<bool>("append");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("overwrite") << QByteArray("old\r\n") << false << QByteArray("new\r\n");
        QTest::newRow("overwrite, no file") << QByteArray("-") << false << QByteArray("new\r\n");
        QTest::newRow("append") << QByteArray("old\r\n") << true << QByteArray("old\r\nnew\r\n");
        QTest::newRow("append, no file") << QByteArray("-") << true << QByteArray("new\r\n");
        // The old text lacks its line end, so one is put in first. Otherwise the new text would
        // run on from "old" in the same line.
        QTest::newRow("append, no final line end") << QByteArray("old") << true
                                                   << QByteArray("old\r\nnew\r\n");
        QTest::newRow("append to an empty file") << QByteArray() << true << QByteArray("new\r\n");
    }
    void appendAndOverwrite()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, append);
        QFETCH(QByteArray, after);
        TestFolder folder;
        if (before != "-")
            TestFolder::write("out.txt", before);
        QVERIFY(writeExport("out.txt", "new\r\n", append));
        QCOMPARE(TestFolder::read("out.txt"), after);
    }

    void aFailedWriteKeepsTheOldFile()
    {
        TestFolder folder;
        TestFolder::write("out.txt", "old\r\n");
        {
            // The old 5 bytes fit under the limit of 8, the new 24 do not, so the write breaks off
            // partway. A writer that emptied the old file first would have lost it by then.
            FileSizeLimit full(8);
            QVERIFY(!writeExport("out.txt", "a much longer new text\r\n", false));
            QVERIFY(!writeExport("out.txt", "a much longer new text\r\n", true));
        }
        QCOMPARE(TestFolder::read("out.txt"), QByteArray("old\r\n"));
        QVERIFY(!writeExport("no/such/folder/out.txt", "x", false));
        QVERIFY(!writeExport("no/such/folder/out.txt", "x", true));
    }

    // A pipe, a socket, a device or a folder where an export or an import
    // points is refused without waiting on it, and stays what it was.
    void specialFilesAreLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("kind");
        for (const char *kind : {"pipe", "socket", "device", "folder"})
            QTest::newRow(kind) << QByteArray(kind);
    }
    void specialFilesAreLeftAlone()
    {
        QFETCH(QByteArray, kind);
        TestFolder folder;
        if (!makeSpecialFile(kind, "x"))
            QSKIP("this user may not make one");
        PipeUnblocker unblocker("x");
        // An empty text means the target can be written; anything else is the reason why not.
        QVERIFY(!exportTargetProblem("x").isEmpty());
        QVERIFY(!writeExport("x", "data\r\n", false));
        QVERIFY(!writeExport("x", "data\r\n", true));
        QVERIFY(!isTransferFile("x"));
        QVERIFY2(!unblocker.stop(), "waited on the pipe");
        QCOMPARE(specialFileKind("x"), kind);
        // A new name, and a link to a file, take an export.
        QCOMPARE(exportTargetProblem("new.txt"), QString());
        TestFolder::write("target.txt", "old\r\n");
        QVERIFY(QFile::link("target.txt", "link.txt"));
        // The export goes through the link to its target. Renaming a new file over the link would
        // leave target.txt with its old text.
        QVERIFY(writeExport("link.txt", "new\r\n", false));
        QCOMPARE(TestFolder::read("target.txt"), QByteArray("new\r\n"));
    }
};

// Starts a QCoreApplication without a GUI, so nothing tested here may create a widget.
QTEST_GUILESS_MAIN(TestExportWriters)
#include "tst_exportwriters.moc"
