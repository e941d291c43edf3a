#include "TestFolder.h"
#include "platform/SettingsStore.h"
#include "search/BrowserLayout.h"
#include "search/ServiceAddress.h"

#include <QTest>

class TestServiceAddress : public QObject
{
    Q_OBJECT
private slots:
    void keywordQuery_data()
    {
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<QString>("query");
        QTest::newRow("two words") << "best pizza" << "best%20pizza";
        QTest::newRow("each character its own") << "rock & roll" << "rock%20%20%20roll";
        QTest::newRow("cut at the question mark") << "what?now" << "what";
        QTest::newRow("question mark first") << "?anything" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("kept range bounds") << "AZaz09-_" << "AZaz09-_";
        QTest::newRow("@ [ ` { / : around the bounds")
            << "@[`{/:" << "%20%20%20%20%20%20";
        QTest::newRow("plus, slash, ampersand, percent") << "a+b/c&d%e" << "a%20b%20c%20d%20e";
        QTest::newRow("accented letter") << QString::fromUtf8("caf\u00e9") << "caf%20";
        QTest::newRow("letter beyond the BMP") << QString::fromUtf8("x\U0001D49Cy") << "x%20y";
        QTest::newRow("stored phrase") << "'big cats'" << "%20big%20cats%20";
        QTest::newRow("line break") << "lion\r\ntiger" << "lion%20%20tiger";
    }
    void keywordQuery()
    {
        QFETCH(QString, keywords);
        QFETCH(QString, query);
        const QString before = keywords;
        QCOMPARE(KeywordQuery(keywords), query);
        QCOMPARE(keywords, before);
    }

    void prefixes()
    {
        const SearchServiceUrls urls = serviceUrlsFor("http://search.example:81/");
        QCOMPARE(urls.ResultsQueryPrefix,
                 QStringLiteral("http://search.example:81/seekwellPHP/Alpha%20JSON%20v14.php?sKeyword="));
        QCOMPARE(urls.PreviewQueryPrefix,
                 QStringLiteral(
                     "http://search.example:81/seekwellPHP/Alpha%20XML%20NoHeadings%20v12.php?sKeyword="));
    }

    void baseAddressIsASetting()
    {
        TestFolder folder;
        SetSearchServiceUrls(TestFolder::session());
        QVERIFY(TestFolder::session().ServiceUrls.ResultsQueryPrefix.startsWith("http://localhost:8080/seekwellPHP/"));
        SettingsStore::save(ProgramTitle, "Settings", "SearchServiceBase", "http://127.0.0.1:9999");
        SetSearchServiceUrls(TestFolder::session());
        QCOMPARE(TestFolder::session().ServiceUrls.PreviewQueryPrefix,
                 QStringLiteral(
                     "http://127.0.0.1:9999/seekwellPHP/Alpha%20XML%20NoHeadings%20v12.php?sKeyword="));
    }

    void browserWindowLayout()
    {
        // The component covers the hidden strip and ends 80 twips above the bottom.
        const BrowserWindowLayout layout = ::browserWindowLayout(6000, 4000);
        QCOMPARE(layout.historyWidth, 5900.0);
        QCOMPARE(layout.componentWidth, 5900.0);
        QCOMPARE(layout.componentTop, 0.0);
        QCOMPARE(layout.componentHeight, 3920.0);
    }
};

QTEST_GUILESS_MAIN(TestServiceAddress)
#include "tst_serviceaddress.moc"
