/*
 * Checks how a keyword text becomes a web address, and how the settings decide which engine that
 * address leads to. Two encodings are compared: the service gets a blank for each character
 * outside a small kept set, while an engine with a template gets the text percent-encoded as
 * UTF-8. The settings tests write to SettingsStore, directly or through the save functions, and
 * then call SetSearchServiceUrls, which brings the stored values into the session's ServiceUrls.
 * That order matters, since the address functions work from the SearchServiceUrls they are handed.
 */
#include "TestFolder.h"
#include "platform/SettingsStore.h"
#include "browser/BrowserLayout.h"
#include "browser/ServiceAddress.h"
#include "core/SearchSite.h"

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
        // The blank, the ampersand and the blank after it give one "%20" each, so a run is not
        // drawn together into a single blank.
        QTest::newRow("each character its own") << "rock & roll" << "rock%20%20%20roll";
        QTest::newRow("cut at the question mark") << "what?now" << "what";
        // The cut leaves nothing before the mark, so the query is empty, the same as for an empty
        // text.
        QTest::newRow("question mark first") << "?anything" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("kept range bounds") << "AZaz09-_" << "AZaz09-_";
        // These are the ASCII neighbours of the kept ranges: "@" and "[" around A to Z, "`" and
        // "{" around a to z, "/" and ":" around 0 to 9. A range test that is off by one lets one
        // of them through.
        QTest::newRow("@ [ ` { / : around the bounds")
            << "@[`{/:" << "%20%20%20%20%20%20";
        QTest::newRow("plus, slash, ampersand, percent") << "a+b/c&d%e" << "a%20b%20c%20d%20e";
        // One character gives one blank, although its UTF-8 form has two bytes.
        QTest::newRow("accented letter") << QString::fromUtf8("caf\u00e9") << "caf%20";
        // This letter takes two UTF-16 units in a QString, yet counts as one character: a
        // surrogate pair must give one "%20", not two.
        QTest::newRow("letter beyond the BMP") << QString::fromUtf8("x\U0001D49Cy") << "x%20y";
        QTest::newRow("stored phrase") << "'big cats'" << "%20big%20cats%20";
        QTest::newRow("line break") << "lion\r\ntiger" << "lion%20%20tiger";
    }
    void keywordQuery()
    {
        QFETCH(QString, keywords);
        QFETCH(QString, query);
        // The copy shows that the call leaves the caller's text as it was.
        const QString before = keywords;
        QCOMPARE(KeywordQuery(keywords), query);
        QCOMPARE(keywords, before);
    }

    void prefixes()
    {
        // The base ends in a slash, and the prefixes must still have just one between the port and
        // the path.
        const SearchServiceUrls urls = serviceUrlsFor("http://search.example:81/");
        QCOMPARE(urls.ResultsQueryPrefix,
                 QStringLiteral("http://search.example:81/seekwellPHP/Alpha%20JSON%20v14.php?sKeyword="));
        QCOMPARE(urls.PreviewQueryPrefix,
                 QStringLiteral(
                     "http://search.example:81/seekwellPHP/Alpha%20XML%20NoHeadings%20v12.php?sKeyword="));
    }

    void templateAddress_data()
    {
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<QString>("address");
        const QString t = "https://engine.example/s?q=";
        QTest::newRow("blanks") << "best  pizza " << t + "best%20%20pizza%20";
        // Unlike the service, a template engine receives these characters themselves. Left bare in
        // a query, "&" would start a new parameter and "+" is commonly read as a blank.
        QTest::newRow("ampersand and plus") << "rock & roll+jazz" << t + "rock%20%26%20roll%2Bjazz";
        QTest::newRow("slash and percent") << "a/b 50%" << t + "a%2Fb%2050%25";
        // The cut at the first question mark holds for templates too, although "?" could be
        // encoded as "%3F".
        QTest::newRow("cut at the question mark") << "why? because" << t + "why";
        QTest::newRow("accents") << QString::fromUtf8("caf\u00e9 cr\u00e8me") << t + "caf%C3%A9%20cr%C3%A8me";
        QTest::newRow("CJK") << QString::fromUtf8("\u65b0\u95fb") << t + "%E6%96%B0%E9%97%BB";
        // The surrogate pair has to be joined before encoding: the letter is four bytes in UTF-8,
        // not two groups of three.
        QTest::newRow("beyond the BMP") << QString::fromUtf8("\U0001D49C") << t + "%F0%9D%92%9C";
        QTest::newRow("unreserved kept") << "A-z_0.9~" << t + "A-z_0.9~";
        // CR and LF become a blank each, as do the tab, the NUL and 0x7F. The NUL is added as a
        // QChar because a string literal would be read only up to it.
        QTest::newRow("line breaks, tabs and NUL as blanks")
            << QString("rust\r\nborrow\tchecker") + QChar(0) + "x\x7f" << t + "rust%20%20borrow%20checker%20x%20";
    }
    void templateAddress()
    {
        QFETCH(QString, keywords);
        QFETCH(QString, address);
        // The leading "::" is needed: the test method has the same name and would hide the
        // function.
        QCOMPARE(::templateAddress("https://engine.example/s?q={searchTerms}", keywords), address);
        SearchServiceUrls urls = serviceUrlsFor("http://localhost:8080");
        // Once a template is set, results and preview share one address; the two service prefixes
        // are no longer used.
        urls.EngineTemplate = "https://engine.example/s?q={searchTerms}";
        QCOMPARE(resultsAddress(urls, keywords), address);
        QCOMPARE(previewAddress(urls, keywords), address);
    }

    void engineTemplates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://duckduckgo.com/?q={searchTerms}" << true;
        QTest::newRow("http with port and path") << "http://127.0.0.1:8080/find/{searchTerms}" << true;
        QTest::newRow("no place for the keywords") << "https://duckduckgo.com/?q=" << false;
        QTest::newRow("another scheme") << "ftp://host/{searchTerms}" << false;
        QTest::newRow("javascript") << "javascript:alert({searchTerms})" << false;
        QTest::newRow("file") << "file:///etc/{searchTerms}" << false;
        // The scheme is right, but the third slash leaves the host empty.
        QTest::newRow("no host") << "https:///{searchTerms}" << false;
        QTest::newRow("not an address") << "duckduckgo {searchTerms}" << false;
        // The text is judged as it stands, without trimming, so a leading blank is enough to
        // refuse it.
        QTest::newRow("blank around") << " https://a.example/?q={searchTerms}" << false;
        QTest::newRow("empty") << "" << false;
    }
    void engineTemplates()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(isEngineTemplate(text), accepted);
    }
    void knownTemplatesAreTemplates()
    {
        QVERIFY(!knownEngineTemplates().isEmpty());
        for (const QString &known : knownEngineTemplates())
            QVERIFY2(isEngineTemplate(known), qPrintable(known));
    }

    // The Lumbrook service unless a valid template was chosen; the
    // description names the engine in use.
    void theEngineIsASetting()
    {
        TestFolder folder;
        Session &session = TestFolder::session();
        SetSearchServiceUrls(session);
        QVERIFY(session.ServiceUrls.EngineTemplate.isEmpty());
        QCOMPARE(resultsAddress(session.ServiceUrls, "a b"),
                 QStringLiteral("http://localhost:8080/seekwellPHP/Alpha%20JSON%20v14.php?sKeyword=a%20b"));
        QCOMPARE(engineDescription(session.ServiceUrls),
                 QStringLiteral("Search engine: the Lumbrook service at http://localhost:8080"));

        QVERIFY(saveSearchEngine(session, "https://duckduckgo.com/?q={searchTerms}"));
        // Emptied first, so that the template checked below can only have come from the settings.
        session.ServiceUrls = {};
        SetSearchServiceUrls(session);
        QCOMPARE(session.ServiceUrls.EngineTemplate, QStringLiteral("https://duckduckgo.com/?q={searchTerms}"));
        QCOMPARE(engineDescription(session.ServiceUrls), QStringLiteral("Search engine: duckduckgo.com"));

        // A template spoilt by hand is not used.
        SettingsStore::save(ProgramTitle, "Settings", "SearchEngineTemplate", "ftp://x/{searchTerms}");
        // Templates are checked on reading as well as on saving, so a stored value that fails
        // leaves the template empty and the service in use.
        SetSearchServiceUrls(session);
        QVERIFY(session.ServiceUrls.EngineTemplate.isEmpty());

        QVERIFY(saveSearchEngine(session, "https://duckduckgo.com/?q={searchTerms}"));
        // An empty template is a valid choice that brings back the service; one is saved just
        // before so that there is something to clear.
        QVERIFY(saveSearchEngine(session, QString()));
        SetSearchServiceUrls(session);
        QVERIFY(session.ServiceUrls.EngineTemplate.isEmpty());
    }

    // A search's engine is kept after its keyword text; the text before it,
    // whatever it holds, comes back whole.
    void aSiteRidesOnTheKeywords_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("terms");
        QTest::addColumn<QString>("site");
        QTest::newRow("none") << "rust" << "rust" << "";
        QTest::newRow("named") << "rust?site=GitHub" << "rust" << "GitHub";
        // Only the marker "?site=" divides the text, so the user's earlier "?" stays with the
        // terms. The name is stored percent-encoded and comes back decoded.
        QTest::newRow("a question mark of the user's") << "what?now?site=Wiki%20pedia" << "what?now" << "Wiki pedia";
        QTest::newRow("the user's own only") << "what?now" << "what?now" << "";
        // A marker without a name is taken as the user's own text and stays in the terms.
        QTest::newRow("nothing after the marker") << "a?site=" << "a?site=" << "";
        QTest::newRow("a question mark after it") << "a?site=X?b" << "a?site=X?b" << "";
        QTest::newRow("phrase") << "'a b'?site=Bing" << "'a b'" << "Bing";
    }
    void aSiteRidesOnTheKeywords()
    {
        QFETCH(QString, stored);
        QFETCH(QString, terms);
        QFETCH(QString, site);
        QCOMPARE(SearchSite::terms(stored), terms);
        QCOMPARE(SearchSite::site(stored), site);
        if (!site.isEmpty())
            QCOMPARE(SearchSite::withSite(terms, site), stored);
        // Any name goes there and back.
        const QString odd = QStringLiteral("Wiki ? & = % \u00e9");
        // The name holds what could break the round trip: a "?" after the marker would void it, as
        // in "a?site=X?b", and a bare "%" could be taken for the start of an escape.
        QCOMPARE(SearchSite::site(SearchSite::withSite(terms, odd)), odd);
        QCOMPARE(SearchSite::terms(SearchSite::withSite(terms, odd)), terms);
        QCOMPARE(SearchSite::withSite(terms, QString()), terms);
        // Every reader cuts the text at its first "?": the site never reaches an address.
        QCOMPARE(KeywordQuery(SearchSite::withSite("rust", "GitHub")), QStringLiteral("rust"));
    }

    // Each search runs on its own engine: the one it names, else the default;
    // a name no longer among the engines falls back to the default.
    void aSearchRunsOnItsSite()
    {
        SearchServiceUrls urls = serviceUrlsFor("http://localhost:8080");
        urls.Engines = {{"GitHub", "https://github.com/search?type=code&q={searchTerms}"},
                        {"DuckDuckGo", "https://duckduckgo.com/?q={searchTerms}"}};
        const QString service = "http://localhost:8080/seekwellPHP/Alpha%20JSON%20v14.php?sKeyword=";
        // Engine names match whatever their case: "github" finds "GitHub". The site part is gone
        // from the address.
        QCOMPARE(resultsAddress(urls, "rust borrow?site=github"),
                 QStringLiteral("https://github.com/search?type=code&q=rust%20borrow"));
        QCOMPARE(previewAddress(urls, "rust?site=GitHub"), QStringLiteral("https://github.com/search?type=code&q=rust"));
        QCOMPARE(resultsAddress(urls, "rust"), service + "rust");
        // No template is set yet, so the default that an unknown name falls back to is the
        // service.
        QCOMPARE(resultsAddress(urls, "rust?site=Gone"), service + "rust");
        QVERIFY(runsOnService(urls, "rust") && !runsOnService(urls, "rust?site=GitHub"));
        // The default is stored as a template, not as a name; its name is found again through the
        // engine with the same address.
        urls.EngineTemplate = urls.Engines[1].address;
        QCOMPARE(defaultEngineName(urls), QStringLiteral("DuckDuckGo"));
        QCOMPARE(resultsAddress(urls, "rust"), QStringLiteral("https://duckduckgo.com/?q=rust"));
        // With another engine as the default, a search can still ask for the service by its name,
        // which is not in Engines.
        QCOMPARE(resultsAddress(urls, "rust?site=Lumbrook%20service"), service + "rust");
        QCOMPARE(engineNames(urls), (QStringList{"Lumbrook service", "GitHub", "DuckDuckGo"}));
    }

    // A phrase, kept in single quotes, reaches a template engine in double
    // quotes; an apostrophe stays one; the service keeps its own encoding.
    void aPhraseStaysAPhrase_data()
    {
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<QString>("query");
        QTest::newRow("the phrase switch's") << "'rust borrow checker'" << "%22rust%20borrow%20checker%22";
        QTest::newRow("a phrase among words") << "learn 'rust borrow' now" << "learn%20%22rust%20borrow%22%20now";
        QTest::newRow("an apostrophe") << "don't panic" << "don%27t%20panic";
        QTest::newRow("a lone quote") << "a ' b" << "a%20%27%20b";
        // The site has to come off before the quotes are paired, or the closing quote would be
        // followed by "?site=X" instead of the end of the text.
        QTest::newRow("with a site") << "'a b'?site=X" << "%22a%20b%22";
    }
    void aPhraseStaysAPhrase()
    {
        QFETCH(QString, keywords);
        QFETCH(QString, query);
        QCOMPARE(::templateAddress("https://e.example/?q={searchTerms}", keywords),
                 "https://e.example/?q=" + query);
        // The service encoding turns quotes into blanks, so no double quote can appear there.
        QVERIFY(!KeywordQuery(keywords).contains("%22"));
    }

    // Engines in the settings: the well-known ones until the user keeps a
    // list; a list of the user's; the previous version's template becomes a
    // named engine and stays the default; what cannot be used is named.
    void enginesInTheSettings()
    {
        TestFolder folder;
        Session &session = TestFolder::session();
        // The returned list names the engines that were refused; empty means that all were usable.
        QCOMPARE(SetSearchServiceUrls(session), QStringList());
        QCOMPARE(session.ServiceUrls.Engines, knownEngines());

        // As the previous version left it: a template and nothing else.
        const QString older = "https://search.example/find?q={searchTerms}";
        SettingsStore::save(ProgramTitle, "Settings", "SearchEngine", "Template");
        SettingsStore::save(ProgramTitle, "Settings", "SearchEngineTemplate", older);
        QCOMPARE(SetSearchServiceUrls(session), QStringList());
        QCOMPARE(session.ServiceUrls.EngineTemplate, older);
        // The old template had no name, so its host serves as one, and the engine is added after
        // the others.
        QCOMPARE(session.ServiceUrls.Engines.last(), (SearchEngine{"search.example", older}));
        QCOMPARE(defaultEngineName(session.ServiceUrls), QStringLiteral("search.example"));

        // The user's list, one spoilt by hand and one as a browser writes it.
        SettingsStore::replaceSection(ProgramTitle, "Engines",
                                      {{"size", 4},
                                       {"1/name", "Wiki"}, {"1/template", "https://w.example/?s={searchTerms}"},
                                       {"2/name", "Files"}, {"2/template", "file:///{searchTerms}"},
                                       {"3/name", "Keyword"}, {"3/template", "https://k.example/?q=%s"},
                                       {"4/name", "wiki"}, {"4/template", "https://x.example/?q={searchTerms}"}});
        // The default is stored in the "%s" form too. It has to be rewritten like the engine's own
        // template, or the two would not match and the default would lose its name.
        SettingsStore::save(ProgramTitle, "Settings", "SearchEngineTemplate", "https://k.example/?q=%s");
        const QStringList refused = SetSearchServiceUrls(session);
        // Of the four entries, the second fails for its scheme and the fourth because its name
        // differs from "Wiki" only in case, and names are matched without case. The first of two
        // equal names is kept.
        QCOMPARE(refused, (QStringList{"Files (file:///{searchTerms})", "wiki (https://x.example/?q={searchTerms})"}));
        QCOMPARE(session.ServiceUrls.Engines,
                 (QList<SearchEngine>{{"Wiki", "https://w.example/?s={searchTerms}"},
                                      {"Keyword", "https://k.example/?q={searchTerms}"}}));
        QCOMPARE(defaultEngineName(session.ServiceUrls), QStringLiteral("Keyword"));

        // Stored through the program, the list reads back as it was.
        QVERIFY(saveSearchEngines(session, {{"One", "https://1.example/?q={searchTerms}"}}, "One"));
        QCOMPARE(SetSearchServiceUrls(session), QStringList());
        QCOMPARE(session.ServiceUrls.Engines, (QList<SearchEngine>{{"One", "https://1.example/?q={searchTerms}"}}));
        // The default is given to the save by name, and read back as that engine's template.
        QCOMPARE(session.ServiceUrls.EngineTemplate, QStringLiteral("https://1.example/?q={searchTerms}"));
        // An empty list that was saved stays empty. Only settings that never held a list get the
        // well-known engines, so a user can remove them all.
        QVERIFY(saveSearchEngines(session, {}, "Lumbrook service"));
        QCOMPARE(SetSearchServiceUrls(session), QStringList());
        QVERIFY(session.ServiceUrls.Engines.isEmpty());
        QVERIFY(session.ServiceUrls.EngineTemplate.isEmpty());
    }

    void baseAddressIsASetting()
    {
        TestFolder folder;
        SetSearchServiceUrls(TestFolder::session());
        QVERIFY(TestFolder::session().ServiceUrls.ResultsQueryPrefix.startsWith("http://localhost:8080/seekwellPHP/"));
        SettingsStore::save(ProgramTitle, "Settings", "SearchServiceBase", "http://127.0.0.1:9999");
        // The prefixes are built from the base on each reading, so a changed base counts only
        // after this call.
        SetSearchServiceUrls(TestFolder::session());
        QCOMPARE(TestFolder::session().ServiceUrls.PreviewQueryPrefix,
                 QStringLiteral(
                     "http://127.0.0.1:9999/seekwellPHP/Alpha%20XML%20NoHeadings%20v12.php?sKeyword="));
    }

    void browserWindowLayout()
    {
        // The component covers the hidden strip and ends 80 twips above the bottom.
        const BrowserWindowLayout layout = ::browserWindowLayout(6000, 4000);
        // Both widths are the 6000 given less 100. The height is 4000 less 80, which is 3920, and
        // with the top at 0 that is also where the component ends.
        QCOMPARE(layout.historyWidth, 5900.0);
        QCOMPARE(layout.componentWidth, 5900.0);
        QCOMPARE(layout.componentTop, 0.0);
        QCOMPARE(layout.componentHeight, 3920.0);
    }
};

QTEST_GUILESS_MAIN(TestServiceAddress)
#include "tst_serviceaddress.moc"
