// A browser's bookmark file in and out: the files Firefox and Chromium write,
// a round trip through the program itself, and files that are refused.
#include "WidgetTest.h"
#include "commands/exchange/BookmarkCommands.h"
#include "commands/exchange/ImportProgress.h"
#include "commands/exchange/Bookmarks.h"
#include "commands/exchange/BrowserProfiles.h"
#include "browser/ServiceAddress.h"
#include "store/TreeFile.h"

#include <QFileDialog>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProgressDialog>
#include <QTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUndoStack>

#include <limits>

namespace {

DialogScript::Step chooseFile(const QString &path)
{
    return [path](QDialog &d) {
        auto &dialog = as<QFileDialog>(d);
        dialog.selectFile(path);
        static_cast<QDialog &>(dialog).accept();
    };
}

// Imports a bookmark file through the menu, under the category `key`.
void importBookmarks(MainFixture &f, const QByteArray &file, const char *key)
{
    TestFolder::write("in.html", file);
    f.select(key);
    // No browser profiles: the import asks for a file.
    HomeFolder home(TestFolder::at("home"));
    DialogScript script{chooseFile(TestFolder::at("in.html"))};
    f.trigger("mnuBookmarksImport");
}

// A category and what is under it, one line each: "  name: search|keywords".
void describe(const SubjectCategory &node, const QString &indent, QStringList &lines,
              Session &session)
{
    lines << indent + node.text;
    StoreResult read;
    for (const SearchItem &item :
         LoadSearchList(session.data(), node.key, read).value_or(SearchList()))
        lines << indent + QStringLiteral("  - ") + item.name + u'|' + item.keywords;
    for (const auto &child : node.children)
        describe(*child, indent + QStringLiteral("  "), lines, session);
}

QStringList describe(const SubjectCategory *node)
{
    QStringList lines;
    if (node)
        describe(*node, QString(), lines, TestFolder::session());
    return lines;
}

const SubjectCategory *childNamed(const SubjectCategory *parent, const QString &text)
{
    for (const auto &child : parent->children) {
        if (child->text == text)
            return child.get();
    }
    return nullptr;
}

const QByteArray Header = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                          "<!-- This is an automatically generated file.\n"
                          "     It will be read and overwritten.\n"
                          "     DO NOT EDIT! -->\n"
                          "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n";

// As Firefox writes it: a policy line, "Bookmarks Menu", the toolbar folder,
// a place: query and a separator among the bookmarks.
const QByteArray Firefox =
    Header
    + "<meta http-equiv=\"Content-Security-Policy\"\n"
      "      content=\"default-src 'self'; script-src 'none'; img-src data: *; object-src 'none'\"></meta>\n"
      "<TITLE>Bookmarks</TITLE>\n"
      "<H1>Bookmarks Menu</H1>\n\n"
      "<DL><p>\n"
      "    <DT><H3 ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000001\" PERSONAL_TOOLBAR_FOLDER=\"true\">Bookmarks Toolbar</H3>\n"
      "    <DL><p>\n"
      "        <DT><A HREF=\"https://duckduckgo.com/?q=caf%C3%A9+cr%C3%A8me&t=h_\" ADD_DATE=\"1700000002\" LAST_MODIFIED=\"1700000003\">Caf\xC3\xA9 search</A>\n"
      "        <DT><A HREF=\"https://www.mozilla.org/firefox/\" ADD_DATE=\"1700000004\">Get Firefox</A>\n"
      "    </DL><p>\n"
      "    <DT><H3 ADD_DATE=\"1700000005\">Science &amp; \"space\"</H3>\n"
      "    <DL><p>\n"
      "        <DT><A HREF=\"https://www.google.com/search?q=exoplanet+transit&amp;client=firefox\">Exoplanets</A>\n"
      "        <DD>A description of the bookmark\n"
      "        <DT><H3>Deep</H3>\n"
      "        <DL><p>\n"
      "            <DT><A HREF=\"https://www.baidu.com/s?wd=%E6%96%B0%E9%97%BB\">\xE6\x96\xB0\xE9\x97\xBB</A>\n"
      "        </DL><p>\n"
      "    </DL><p>\n"
      "    <DT><A HREF=\"place:sort=8&maxResults=10\">Recent Tags</A>\n"
      "    <HR>\n"
      "    <DT><A HREF=\"https://en.wikipedia.org/w/index.php?search=rock+%26+roll\">Rock</A>\n"
      "</DL>\n";

// As Chromium writes it: "Bookmarks bar" and "Other bookmarks", icons inline.
const QByteArray Chromium =
    Header
    + "<TITLE>Bookmarks</TITLE>\n"
      "<H1>Bookmarks</H1>\n"
      "<DL><p>\n"
      "    <DT><H3 ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000009\" PERSONAL_TOOLBAR_FOLDER=\"true\">Bookmarks bar</H3>\n"
      "    <DL><p>\n"
      "        <DT><A HREF=\"https://www.bing.com/search?q=sourdough+starter\" ADD_DATE=\"1700000001\" ICON=\"data:image/png;base64,iVBORw0KGgo=\">Bread</A>\n"
      "        <DT><A HREF=\"https://search.yahoo.com/search?p=tomato%20garden\" ADD_DATE=\"1700000002\">Tomatoes</A>\n"
      "    </DL><p>\n"
      "    <DT><H3 ADD_DATE=\"1700000003\" LAST_MODIFIED=\"0\">Other bookmarks</H3>\n"
      "    <DL><p>\n"
      "        <DT><A HREF=\"https://example.org/\" ADD_DATE=\"1700000004\">Example</A>\n"
      "    </DL><p>\n"
      "</DL><p>\n";

// A large file as the browsers write it: entries (DT) never closed, "<p>"
// after each list, `folders` folders of `links` links, side by side or each
// inside the one before. Every tenth link is a page, not a search.
QByteArray manyLinks(bool firefox, int folders, int links, bool nested)
{
    QByteArray file = Header;
    file += firefox ? "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks Menu</H1>\n\n<DL><p>\n"
                    : "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n";
    for (int f = 0; f < folders; ++f) {
        const QByteArray n = QByteArray::number(f);
        file += "<DT><H3 ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000001\">Folder " + n + "</H3>\n<DL><p>\n";
        for (int l = 0; l < links; ++l) {
            const QByteArray m = QByteArray::number(l);
            file += "    <DT><A HREF=\"";
            file += l % 10 == 9 ? "https://example.org/page/" + m
                                : "https://duckduckgo.com/?q=word+" + n + "+" + m + "&amp;t=h_";
            file += firefox ? "\" ADD_DATE=\"1700000002\" LAST_MODIFIED=\"1700000003\">"
                            : "\" ADD_DATE=\"1700000002\" ICON=\"data:image/png;base64,iVBORw0KGgo=\">";
            file += "Search " + n + " " + m + "</A>\n";
        }
        if (!nested)
            file += "</DL><p>\n";
    }
    if (nested)
        file += QByteArray("</DL><p>\n").repeated(folders);
    file += "</DL>\n";
    return file;
}


// A Firefox profile as the browser keeps it: profiles.ini naming it, and
// places.sqlite with Firefox's own tables (root, the four top folders and
// the tags, a folder, a separator, a tag, a keyword bookmark, a page).
void makeFirefoxProfile(const QString &home)
{
    const QString root = home + "/.mozilla/firefox";
    QDir().mkpath(root + "/x1y2z3.default-release");
    TestFolder::write(root + "/profiles.ini",
                      "[Profile0]\nName=default-release\nIsRelative=1\nPath=x1y2z3.default-release\n");
    const QString connection = "fixture";
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(root + "/x1y2z3.default-release/places.sqlite");
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const char *sql : {
                 "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, "
                 "rev_host LONGVARCHAR, visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT NULL, "
                 "typed INTEGER DEFAULT 0 NOT NULL, frecency INTEGER DEFAULT -1 NOT NULL, last_visit_date INTEGER, "
                 "guid TEXT, foreign_count INTEGER DEFAULT 0 NOT NULL, url_hash INTEGER DEFAULT 0 NOT NULL, "
                 "description TEXT, preview_image_url TEXT, origin_id INTEGER, site_name TEXT)",
                 "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, "
                 "parent INTEGER, position INTEGER, title LONGVARCHAR, keyword_id INTEGER, folder_type TEXT, "
                 "dateAdded INTEGER, lastModified INTEGER, guid TEXT, syncStatus INTEGER NOT NULL DEFAULT 0, "
                 "syncChangeCounter INTEGER NOT NULL DEFAULT 1)",
                 "CREATE TABLE moz_keywords (id INTEGER PRIMARY KEY AUTOINCREMENT, keyword TEXT UNIQUE, "
                 "place_id INTEGER, post_data TEXT)",
                 "INSERT INTO moz_places (id, url) VALUES "
                 "(1, 'https://en.wikipedia.org/w/index.php?search=%22borrow+checker%22'), "
                 "(2, 'https://github.com/search?q=lifetimes&type=code'), "
                 "(3, 'https://en.wikipedia.org/wiki/Special:Search?search=%s'), "
                 "(4, 'https://www.mozilla.org/')",
                 "INSERT INTO moz_bookmarks (id, type, fk, parent, position, title, dateAdded, guid) VALUES "
                 "(1, 2, NULL, 0, 0, '', 0, 'root________'), (2, 2, NULL, 1, 0, 'menu', 0, 'menu________'), "
                 "(3, 2, NULL, 1, 1, 'toolbar', 0, 'toolbar_____'), (4, 2, NULL, 1, 2, 'tags', 0, 'tags________'), "
                 "(5, 2, NULL, 1, 3, 'unfiled', 0, 'unfiled_____'), (6, 2, NULL, 1, 4, 'mobile', 0, 'mobile______'), "
                 "(7, 1, 1, 2, 0, 'Borrow checker', 1700000000000000, 'aaaaaaaaaaa1'), "
                 "(8, 2, NULL, 3, 0, 'Rust', 1700000000000000, 'aaaaaaaaaaa2'), "
                 "(9, 1, 2, 8, 0, 'Lifetimes', 1700000000000000, 'aaaaaaaaaaa3'), "
                 "(10, 3, NULL, 3, 1, '', 0, 'aaaaaaaaaaa4'), "
                 "(11, 1, 3, 2, 1, 'Wikipedia search', 0, 'aaaaaaaaaaa5'), "
                 "(12, 2, NULL, 4, 0, 'rusttag', 0, 'aaaaaaaaaaa6'), (13, 1, 2, 12, 0, NULL, 0, 'aaaaaaaaaaa7'), "
                 "(14, 1, 4, 5, 0, 'Mozilla', 0, 'aaaaaaaaaaa8')",
                 "INSERT INTO moz_keywords (keyword, place_id) VALUES ('w', 3)"}) {
            QVERIFY2(q.exec(QLatin1String(sql)), qPrintable(q.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// A Chromium profile: its Bookmarks file and the Local State naming it.
void makeChromiumProfile(const QString &home)
{
    TestFolder::write(home + "/.config/chromium/Local State",
                      "{\"profile\":{\"info_cache\":{\"Default\":{\"name\":\"Person 1\"}}}}");
    TestFolder::write(home + "/.config/chromium/Default/Bookmarks", "{\n"
"   \"checksum\": \"0f\", \"version\": 1,\n"
"   \"roots\": {\n"
"      \"bookmark_bar\": { \"children\": [\n"
"         { \"date_added\": \"13345000000000000\", \"guid\": \"1\", \"id\": \"5\", \"name\": \"Desk lamp\", \"type\": \"url\",\n"
"           \"url\": \"https://www.amazon.com/s?k=desk+lamp\" },\n"
"         { \"children\": [ { \"date_added\": \"13345000000000000\", \"guid\": \"2\", \"id\": \"7\", \"name\": \"Coffee\",\n"
"                           \"type\": \"url\", \"url\": \"https://www.google.com/maps/search/?api=1&query=coffee\" } ],\n"
"           \"date_added\": \"13345000000000000\", \"guid\": \"3\", \"id\": \"6\", \"name\": \"Local\", \"type\": \"folder\" } ],\n"
"         \"date_added\": \"13345000000000000\", \"guid\": \"4\", \"id\": \"1\", \"name\": \"Bookmarks bar\", \"type\": \"folder\" },\n"
"      \"other\": { \"children\": [ { \"date_added\": \"13345000000000000\", \"guid\": \"5\", \"id\": \"8\", \"name\": \"News\",\n"
"                                 \"type\": \"url\", \"url\": \"https://news.example/\" } ],\n"
"                 \"date_added\": \"13345000000000000\", \"guid\": \"6\", \"id\": \"2\", \"name\": \"Other bookmarks\", \"type\": \"folder\" },\n"
"      \"synced\": { \"children\": [], \"date_added\": \"13345000000000000\", \"guid\": \"7\", \"id\": \"3\",\n"
"                  \"name\": \"Mobile bookmarks\", \"type\": \"folder\" }\n"
"   }\n"
"}");
}
} // namespace

class TestBookmarks : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Modal::setHandler({}); }

    void browsersFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<QString>("summary");
        QTest::newRow("Firefox") << Firefox
                                 << QStringList{"Imported Bookmarks",
                                                "  - Rock|rock & roll?site=en.wikipedia.org",
                                                "  Bookmarks Toolbar",
                                                QString::fromUtf8("    - Caf\u00e9 search|caf\u00e9 cr\u00e8me?site=duckduckgo.com"),
                                                "  Science & 'space'",
                                                "    - Exoplanets|exoplanet transit?site=google.com",
                                                "    Deep",
                                                QString::fromUtf8("      - \u65b0\u95fb|\u65b0\u95fb?site=baidu.com")}
                                 << "Imported 4 searches and 4 categories; 4 search engines added; 2 bookmarks skipped.";
        QTest::newRow("Chromium") << Chromium
                                  << QStringList{"Imported Bookmarks", "  Bookmarks bar",
                                                 "    - Bread|sourdough starter?site=bing.com",
                                                 "    - Tomatoes|tomato garden?site=search.yahoo.com", "  Other bookmarks"}
                                  << "Imported 2 searches and 3 categories; 2 search engines added; 1 bookmark skipped.";
    }
    void browsersFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, tree);
        QFETCH(QString, summary);
        TestFolder folder;
        MainFixture f;
        importBookmarks(f, file, "kB");
        QCOMPARE(MessageBox::shownTexts(), QStringList{summary});
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Import from Browser"));
        // Each site became an engine of the settings, its other parameters kept.
        const SearchServiceUrls &urls = TestFolder::session().ServiceUrls;
        const SearchEngine *first = engineNamed(urls, QTest::currentDataTag() == QLatin1String("Firefox")
                                                          ? "duckduckgo.com" : "bing.com");
        QVERIFY(first);
        QCOMPARE(first->address, QTest::currentDataTag() == QLatin1String("Firefox")
                                     ? QStringLiteral("https://duckduckgo.com/?q={searchTerms}&t=h_")
                                     : QStringLiteral("https://www.bing.com/search?q={searchTerms}"));
        // Stored: the next start reads them.
        const SearchEngine made = *first;
        QCOMPARE(SetSearchServiceUrls(TestFolder::session()), QStringList());
        const SearchEngine *read = engineNamed(TestFolder::session().ServiceUrls, made.name);
        QVERIFY(read && *read == made);
        const SubjectCategory *imported = childNamed(f.main->categories().find("kB"), "Imported Bookmarks");
        QCOMPARE(describe(imported), tree);
        QCOMPARE(f.main->selectedCategory(), imported);
        // On the disk at once, read as the next start reads it.
        CategoryTree reloaded;
        QVERIFY(Load_TreeView(TestFolder::session().data(), reloaded).ok());
        QCOMPARE(describe(reloaded.find(imported->key)), tree);
        // One command to take back, and to do again.
        QCOMPARE(f.main->undoStack().undoText(), QStringLiteral("Import Bookmarks"));
        f.main->undoStack().undo();
        QVERIFY(!childNamed(f.main->categories().find("kB"), "Imported Bookmarks"));
        QVERIFY(!TestFolder::read("SEARCHTreeview.dat").contains("Imported Bookmarks"));
        f.main->undoStack().redo();
        QCOMPARE(describe(childNamed(f.main->categories().find("kB"), "Imported Bookmarks")), tree);
    }

    // The browsers' own stores: found under the home folder by browser and
    // profile, read as the bookmark file the browser would export.
    void profilesAreFoundAndRead()
    {
        TestFolder folder;
        const QString home = TestFolder::at("home");
        makeFirefoxProfile(home);
        makeChromiumProfile(home);
        TestFolder::write(home + "/.config/google-chrome/Profile 2/Preferences", "{}"); // no bookmarks
        const QList<BrowserProfile> found = findBrowserProfiles(home);
        QStringList labels;
        for (const BrowserProfile &p : found)
            labels << p.label();
        QCOMPARE(labels, (QStringList{"Firefox \u2013 default-release", "Chromium \u2013 Person 1"}));

        const ProfileBookmarks firefox = readProfileBookmarks(found[0]);
        QCOMPARE(firefox.problem, QString());
        const BookmarkImport fromFirefox = readBookmarks(firefox.file, QString());
        QCOMPARE(fromFirefox.problem, QString());
        QCOMPARE(fromFirefox.links, 4);
        QCOMPARE(fromFirefox.searches, 2);
        QCOMPARE(fromFirefox.engineLinks, 1);
        QCOMPARE(fromFirefox.skipped, 1);
        QStringList folders;
        for (const BookmarkFolder &f : fromFirefox.folders)
            folders << f.title;
        QCOMPARE(folders, (QStringList{"Imported Bookmarks", "Bookmarks Menu", "Bookmarks Toolbar", "Rust",
                                       "Other Bookmarks", "Mobile Bookmarks"}));
        QCOMPARE(fromFirefox.folders[1].searches,
                 (QList<std::pair<QString, QString>>{{"Borrow checker", "'borrow checker'?site=en.wikipedia.org"}}));
        QCOMPARE(fromFirefox.folders[3].searches,
                 (QList<std::pair<QString, QString>>{{"Lifetimes", "lifetimes?site=github.com"}}));
        QCOMPARE(fromFirefox.newEngines[1],
                 (SearchEngine{"Wikipedia search", "https://en.wikipedia.org/wiki/Special:Search?search={searchTerms}"}));
        QVERIFY(firefox.file.contains("ADD_DATE=\"1700000000\""));

        const ProfileBookmarks chromium = readProfileBookmarks(found[1]);
        QCOMPARE(chromium.problem, QString());
        const BookmarkImport fromChromium = readBookmarks(chromium.file, QString());
        folders.clear();
        for (const BookmarkFolder &f : fromChromium.folders)
            folders << f.title;
        QCOMPARE(folders, (QStringList{"Imported Bookmarks", "Bookmarks bar", "Local", "Other bookmarks",
                                       "Mobile bookmarks"}));
        QCOMPARE(fromChromium.folders[1].searches,
                 (QList<std::pair<QString, QString>>{{"Desk lamp", "desk lamp?site=amazon.com"}}));
        QCOMPARE(fromChromium.folders[2].searches,
                 (QList<std::pair<QString, QString>>{{"Coffee", "coffee?site=google.com"}}));
        QCOMPARE(fromChromium.skipped, 1);
        // Chromium counts from 1601: 13345000000000000 is in 2023.
        QVERIFY(chromium.file.contains("ADD_DATE=\"1700526400\""));
    }

    // A store that is damaged or of a form not known is refused with a
    // message naming the profile.
    void aStoreThatCannotBeReadIsRefused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("problem");
        QTest::newRow("damaged database") << 0 << "The Firefox bookmarks of \u201cdefault-release\u201d";
        QTest::newRow("another database") << 1 << "are kept in a form this program does not know.";
        QTest::newRow("damaged JSON") << 2 << "The Chromium bookmarks of \u201cPerson 1\u201d cannot be read: ";
        QTest::newRow("JSON of another form") << 3 << "are kept in a form this program does not know.";
    }
    void aStoreThatCannotBeReadIsRefused()
    {
        QFETCH(int, kind);
        QFETCH(QString, problem);
        TestFolder folder;
        const QString home = TestFolder::at("home");
        makeFirefoxProfile(home);
        makeChromiumProfile(home);
        const QString places = home + "/.mozilla/firefox/x1y2z3.default-release/places.sqlite";
        const QString bookmarks = home + "/.config/chromium/Default/Bookmarks";
        if (kind == 0) {
            QByteArray bytes = TestFolder::read(places);
            for (qsizetype i = 0; i < bytes.size(); i += 7)
                bytes[i] = char(i * 31);
            TestFolder::write(places, bytes);
        } else if (kind == 1) {
            QFile::remove(places);
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other");
            db.setDatabaseName(places);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("CREATE TABLE notes (id INTEGER, text TEXT)"));
            db.close();
        } else if (kind == 2) {
            TestFolder::write(bookmarks, "{\"roots\": {\"bookmark_bar\": ");
        } else {
            TestFolder::write(bookmarks, "{\"version\": 1, \"items\": []}");
        }
        QSqlDatabase::removeDatabase("other");
        const QList<BrowserProfile> found = findBrowserProfiles(home);
        QCOMPARE(found.size(), 2);
        const ProfileBookmarks read = readProfileBookmarks(found[kind < 2 ? 0 : 1]);
        QVERIFY(read.file.isEmpty());
        QVERIFY2(read.problem.contains(problem), qPrintable(read.problem));
    }

    // File → Import from browser lists the profiles; one picked is imported
    // as a bookmark file is; a store that cannot be read changes nothing.
    void importFromAProfile()
    {
        TestFolder folder;
        MainFixture f;
        HomeFolder home(TestFolder::at("home"));
        makeFirefoxProfile(TestFolder::at("home"));
        makeChromiumProfile(TestFolder::at("home"));
        f.select("kB");
        QStringList offered;
        const auto pick = [&offered](int row) {
            return [&offered, row](QDialog &d) {
                auto *list = control<QListWidget>(d, "lstSources");
                offered.clear();
                for (int i = 0; i < list->count(); ++i)
                    offered << list->item(i)->text();
                list->setCurrentRow(row);
                d.accept();
            };
        };
        {
            DialogScript script{pick(1)};
            f.trigger("mnuBookmarksImport");
            QVERIFY(script.done());
        }
        QCOMPARE(offered, (QStringList{"Firefox \u2013 default-release", "Chromium \u2013 Person 1",
                                       "A bookmark file\u2026"}));
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{"Imported 2 searches and 5 categories; 2 search engines added; 1 bookmark skipped."});
        const SubjectCategory *imported = childNamed(f.main->categories().find("kB"), "Imported Bookmarks");
        QCOMPARE(describe(imported), (QStringList{"Imported Bookmarks", "  Bookmarks bar",
                                                  "    - Desk lamp|desk lamp?site=amazon.com", "    Local",
                                                  "      - Coffee|coffee?site=google.com", "  Mobile bookmarks",
                                                  "  Other bookmarks"}));

        // A damaged store: refused, with the profile named, and nothing changes.
        TestFolder::write(TestFolder::at("home") + "/.config/chromium/Default/Bookmarks", "{ not json");
        const QByteArray tree = TestFolder::read("SEARCHTreeview.dat");
        MessageBox::clearShown();
        {
            DialogScript script{pick(1)};
            f.trigger("mnuBookmarksImport");
        }
        QCOMPARE(MessageBox::shownTexts(), QStringList{"The browser's bookmarks cannot be imported."});
        QVERIFY(MessageBox::shown().last().info.contains("Person 1"));
        QCOMPARE(TestFolder::read("SEARCHTreeview.dat"), tree);

        // "A bookmark file…" asks for one. (A new category's key is made from
        // the time, to the second.)
        TestFolder::write("in.html", Chromium);
        QTest::qWait(1100);
        {
            DialogScript script{pick(2), chooseFile(TestFolder::at("in.html"))};
            f.trigger("mnuBookmarksImport");
            QVERIFY(script.done());
        }
        QVERIFY2(MessageBox::shownTexts().last().startsWith("Imported 2 searches and 3 categories"),
                 qPrintable(MessageBox::shownTexts().join(u'|')));
    }

    // Each search keeps its site: an engine made from its address, reused
    // when one has that template; a keyword bookmark becomes an engine named
    // after it; a phrase stays a phrase; every link is counted once.
    void anImportKeepsTheSites()
    {
        const QByteArray file =
            Header
            + "<DL><p>\n"
              "<DT><A HREF=\"https://github.com/search?q=borrow+checker&amp;type=code\">Borrow</A>\n"
              "<DT><A HREF=\"https://github.com/search?q=lifetimes&amp;type=code\">Lifetimes</A>\n"
              "<DT><A HREF=\"https://en.wikipedia.org/w/index.php?search=%22rust+language%22\">Rust</A>\n"
              "<DT><A HREF=\"https://www.amazon.com/s?k=%s\" SHORTCUTURL=\"a\">Amazon</A>\n"
              "<DT><A HREF=\"https://dict.example/define/%s\" SHORTCUTURL=\"d\">\"Dictionary\"</A>\n"
              "<DT><A HREF=\"http://localhost:8080/seekwellPHP/Alpha%20JSON%20v14.php?sKeyword=owls\">Owls</A>\n"
              "<DT><A HREF=\"https://maps.example/place/%s?x=1\">Maps</A>\n"
              "</DL>\n";
        const QList<SearchEngine> known{{"Wikipedia", "https://en.wikipedia.org/w/index.php?search={searchTerms}"}};
        const BookmarkImport read = readBookmarks(file, QString(), known);
        QCOMPARE(read.problem, QString());
        QCOMPARE(read.links, 7);
        QCOMPARE(read.searches, 4);
        QCOMPARE(read.engineLinks, 3);
        QCOMPARE(read.skipped, 0);
        QCOMPARE(read.links, read.searches + read.engineLinks + read.skipped);
        QCOMPARE(read.newEngines,
                 (QList<SearchEngine>{{"github.com", "https://github.com/search?q={searchTerms}&type=code"},
                                      {"Amazon", "https://www.amazon.com/s?k={searchTerms}"},
                                      {"'Dictionary'", "https://dict.example/define/{searchTerms}"},
                                      {"Maps", "https://maps.example/place/{searchTerms}?x=1"}}));
        const QList<std::pair<QString, QString>> searches = read.top().searches;
        QCOMPARE(searches,
                 (QList<std::pair<QString, QString>>{{"Borrow", "borrow checker?site=github.com"},
                                                     {"Lifetimes", "lifetimes?site=github.com"},
                                                     {"Rust", "'rust language'?site=Wikipedia"},
                                                     {"Owls", "owls"}}));
        // Run again, the phrase reaches its engine in double quotes.
        SearchServiceUrls urls = serviceUrlsFor("http://localhost:8080");
        urls.Engines = known + read.newEngines;
        QCOMPARE(resultsAddress(urls, searches[2].second),
                 QStringLiteral("https://en.wikipedia.org/w/index.php?search=%22rust%20language%22"));
        QCOMPARE(resultsAddress(urls, searches[0].second),
                 QStringLiteral("https://github.com/search?q=borrow%20checker&type=code"));
        QVERIFY(runsOnService(urls, searches[3].second));
    }

    // Every link of a large file is a search or counted as skipped, in one
    // folder, in folders side by side and in folders inside each other.
    void everyLink_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("folders");
        QTest::addColumn<int>("links");
        QTest::addColumn<bool>("nested");
        QTest::newRow("Firefox, 10,000 links in a folder") << manyLinks(true, 1, 10000, false) << 1 << 10000 << false;
        QTest::newRow("Chromium, 4 folders of 2,500") << manyLinks(false, 4, 2500, false) << 4 << 2500 << false;
        QTest::newRow("Firefox, 3 folders nested, 3,000 each") << manyLinks(true, 3, 3000, true) << 3 << 3000 << true;
    }
    void everyLink()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, folders);
        QFETCH(int, links);
        QFETCH(bool, nested);
        TestFolder folder;
        MainFixture f;
        importBookmarks(f, file, "R");
        const int skipped = folders * (links / 10);
        const int searches = folders * links - skipped;
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{QStringLiteral("Imported %1 searches and %2 categories; 1 search engine added; %3 bookmarks skipped.")
                                 .arg(searches).arg(folders + 1).arg(skipped)});
        QVERIFY(MessageBox::shown().first().details.startsWith(
            QStringLiteral("%1 skipped: no search in the address").arg(skipped)));
        // On the disk, each folder's searches in its own category, in order.
        CategoryTree reloaded;
        QVERIFY(Load_TreeView(TestFolder::session().data(), reloaded).ok());
        const SubjectCategory *at = childNamed(reloaded.root(), "Imported Bookmarks");
        for (int i = 0; i < folders; ++i) {
            const SubjectCategory *sub = childNamed(nested || i == 0 ? at : at->parent,
                                                    QStringLiteral("Folder %1").arg(i));
            QVERIFY2(sub, qPrintable(QStringLiteral("Folder %1").arg(i)));
            StoreResult read;
            const SearchList items =
                LoadSearchList(TestFolder::session().data(), sub->key, read).value_or(SearchList());
            QCOMPARE(items.size(), links - links / 10);
            QCOMPARE(items.first().name, QStringLiteral("Search %1 0").arg(i));
            QCOMPARE(items.last().keywords, QStringLiteral("word %1 %2?site=duckduckgo.com").arg(i).arg(links - 2));
            at = sub;
        }
    }

    // Links in folders deeper than the program imports are counted as
    // skipped, with the reason; those above are imported.
    void foldersTooDeep()
    {
        QByteArray file = Header + "<DL><p>\n";
        const int levels = MaxBookmarkDepth + 3;
        for (int i = 1; i <= levels; ++i)
            file += "<DT><H3>L</H3>\n<DL><p>\n<DT><A HREF=\"https://a.example/?q=level+"
                    + QByteArray::number(i) + "\">L</A>\n";
        const BookmarkImport read = readBookmarks(file, QString());
        QCOMPARE(read.problem, QString());
        QCOMPARE(read.folders.size(), size_t(MaxBookmarkDepth) + 1);
        QCOMPARE(read.searches, MaxBookmarkDepth);
        QCOMPARE(read.skipped, 3);
        QCOMPARE(read.skippedFor.value(QStringLiteral("in a folder more than %1 deep").arg(MaxBookmarkDepth)), 3);
        QVERIFY(read.skippedText().startsWith(QStringLiteral("3 skipped: in a folder more than")));
        const BookmarkFolder &deepest = read.folders.back();
        QCOMPARE(deepest.parent, MaxBookmarkDepth - 1);
        QCOMPARE(deepest.searches.value(0).second, QStringLiteral("level %1?site=a.example").arg(MaxBookmarkDepth));
    }

    // A chain far deeper than the call stack goes is written without
    // recursion, and read back as the same chain.
    void aVeryDeepChainExportsAndReadsBack()
    {
        CategoryTree tree;
        QString parent = tree.root()->key;
        const int depth = 30000;
        for (int i = 0; i < depth; ++i) {
            const QString key = QStringLiteral("d%1").arg(i);
            QCOMPARE(tree.addCategory(parent, key, QStringLiteral("Level %1").arg(i)),
                     CategoryTree::AddResult::Added);
            parent = key;
        }
        const auto searches = [](const QString &key) {
            return SearchList{{key, QStringLiteral("words ") + key, QString()}};
        };
        const auto link = [](const QString &keywords) {
            return QStringLiteral("https://a.example/?q=") + QUrl::toPercentEncoding(keywords);
        };
        QCOMPARE(bookmarkDepth(*tree.root()), depth + 1);
        const QByteArray file = bookmarkFile(*tree.root(), searches, link);
        QVERIFY(file.size() < 400 * depth); // no indentation that grows with depth
        const BookmarkImport read = readBookmarks(file, QString());
        QCOMPARE(read.problem, QString());
        QCOMPARE(read.skipped, 0);
        QCOMPARE(read.folders.size(), size_t(depth) + 2);
        for (size_t i = 2; i < read.folders.size(); ++i) {
            QCOMPARE(read.folders[i].parent, int(i) - 1);
            QCOMPARE(read.folders[i].searches.value(0).second, QStringLiteral("words d%1?site=a.example").arg(i - 2));
        }
    }

    // Through the window, a 40-deep category exports and imports back whole.
    void aDeepCategoryRoundTrip()
    {
        TestFolder folder;
        MainFixture f([] {
            QByteArray tree = TestFolder::read("SEARCHTreeview.dat");
            QByteArray parent = "kB";
            for (int i = 0; i < 40; ++i) {
                const QByteArray key = "deep" + QByteArray::number(i);
                tree += "\"" + parent + "\",4,\"" + key + "\",\"Level " + QByteArray::number(i) + "\"\r\n";
                TestFolder::write("SearchFiles/" + key + ".dat",
                                  "\"S " + QByteArray::number(i) + "\",\"level " + QByteArray::number(i) + "\",\"\"\r\n");
                parent = key;
            }
            TestFolder::write("SEARCHTreeview.dat", tree);
        });
        SetSearchServiceUrls(TestFolder::session());
        f.select("kB");
        const QStringList before = describe(f.main->categories().find("kB"));
        QCOMPARE(before.size(), 1 + 40 * 2);
        {
            DialogScript script{chooseFile(TestFolder::at("deep.html"))};
            f.trigger("mnuBookmarksExport");
        }
        importBookmarks(f, TestFolder::read("deep.html"), "R");
        QCOMPARE(MessageBox::shownTexts().last(),
                 QStringLiteral("Imported 40 searches and 42 categories; 0 bookmarks skipped."));
        const SubjectCategory *imported = childNamed(f.main->categories().root(), "Imported Bookmarks");
        QVERIFY(imported && imported->children.size() == 1);
        QCOMPARE(describe(imported->children.front().get()), before);
    }

    // A folder's name far longer than a category's is cut; its links stay.
    void aVeryLongFolderName()
    {
        TestFolder folder;
        MainFixture f;
        const QByteArray file = Header + "<DL><p>\n<DT><H3>" + QByteArray(15 * 1024 * 1024, 'n')
                                + "</H3>\n<DL><p>\n<DT><A HREF=\"https://a.example/?q=inside\">In</A>\n</DL><p>\n</DL>\n";
        importBookmarks(f, file, "R");
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{"Imported 1 search and 2 categories; 1 search engine added; 0 bookmarks skipped."});
        const SubjectCategory *imported = childNamed(f.main->categories().root(), "Imported Bookmarks");
        QCOMPARE(describe(imported),
                 (QStringList{"Imported Bookmarks", "  " + QString(40, u'n'), "    - In|inside?site=a.example"}));
    }

    // What the program exports it imports again as the same tree, with the
    // Lumbrook service and with a template engine.
    void aRoundTrip_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("Lumbrook service") << QString();
        QTest::newRow("template engine") << "https://engine.example/find?q={searchTerms}&x=1";
    }
    void aRoundTrip()
    {
        QFETCH(QString, engine);
        TestFolder folder;
        MainFixture f;
        Session &session = TestFolder::session();
        SetSearchServiceUrls(session);
        session.ServiceUrls.EngineTemplate = engine;
        TestFolder::write("SearchFiles/kA1.dat", "\"Robins & <wrens>\",\"red \u00e9 +1/2 % \u65b0\",\"\"\r\n");
        f.select("R");
        const QStringList before = describe(f.main->categories().root());
        {
            DialogScript script{chooseFile(TestFolder::at("out.html"))};
            f.trigger("mnuBookmarksExport");
        }
        QCOMPARE(MessageBox::shownTexts().last(),
                 QStringLiteral("4 searches in 4 categories exported to the bookmark file."));
        const QByteArray out = TestFolder::read("out.html");
        QVERIFY(out.startsWith("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"));
        QVERIFY(out.contains("<DT><H3>Books, films</H3>"));
        QVERIFY(out.contains(">Robins &amp; &lt;wrens&gt;</A>"));
        const qint64 added = QDateTime(QDate(2004, 1, 5), QTime(14, 5)).toSecsSinceEpoch();
        QVERIFY(out.contains(" ADD_DATE=\"" + QByteArray::number(added) + "\">Top search</A>"));
        QVERIFY(out.contains(engine.isEmpty() ? "HREF=\"http://localhost:8080/seekwellPHP/"
                                              : "HREF=\"https://engine.example/find?q=top%20words&amp;x=1\""));

        HomeFolder home(TestFolder::at("home"));
        DialogScript script{chooseFile(TestFolder::at("out.html"))};
        f.trigger("mnuBookmarksImport");
        const SubjectCategory *imported = childNamed(f.main->categories().root(), "Imported Bookmarks");
        QVERIFY(imported && imported->children.size() == 1);
        // An engine gets a line break as blanks, and so does its exported address.
        QStringList expected = before;
        if (!engine.isEmpty())
            expected.replaceInStrings(QStringLiteral("\r\n"), QStringLiteral("  "));
        QCOMPARE(describe(imported->children.front().get()), expected);
    }

    // Fed piece by piece, cut anywhere, the file is read as it comes: the
    // links of the first half are read before the second half is fed.
    void aFileIsReadAsItIsFed()
    {
        const QByteArray file = manyLinks(true, 4, 5000, false);
        for (const qsizetype size : {qsizetype(997), qsizetype(64 * 1024), qsizetype(1024 * 1024)}) {
            BookmarkParser parser{QString()};
            qsizetype at = 0;
            for (; at < file.size() / 2; at += size)
                QVERIFY(parser.feed(QByteArrayView(file).sliced(at, std::min(size, file.size() - at))));
            QVERIFY2(parser.linksRead() > 20000 * 2 / 5, qPrintable(QString::number(parser.linksRead())));
            for (; at < file.size(); at += size)
                QVERIFY(parser.feed(QByteArrayView(file).sliced(at, std::min(size, file.size() - at))));
            const BookmarkImport read = parser.finish();
            QCOMPARE(read.links, 20000);
            QCOMPARE(read.searches, 18000);
            QCOMPARE(read.folders.size(), size_t(5));
        }
    }

    // A file over the limit is refused before it is read, the limit named.
    void aFileOverTheLimitIsRefusedAtOnce()
    {
        TestFolder folder;
        MainFixture f;
        QFile big(TestFolder::at("big.html"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.write(Header) > 0);
        QVERIFY(big.resize(MaxBookmarkFileBytes + 1)); // sparse: no disk taken
        big.close();
        HomeFolder home(TestFolder::at("home"));
        DialogScript script{chooseFile(big.fileName())};
        QElapsedTimer clock;
        clock.start();
        f.trigger("mnuBookmarksImport");
        QVERIFY(clock.elapsed() < 2000);
        QCOMPARE(MessageBox::shownTexts(), QStringList{"The file is too large for a bookmark file."});
        QCOMPARE(MessageBox::shown().last().info, QStringLiteral("A bookmark file may hold at most 1 GiB."));
        QCOMPARE(f.main->undoStack().count(), 0);
    }

    // A file is read piece by piece behind a progress dialog, then its
    // searches written; cancelled at either step, the collection is as it
    // was; let be, it is imported.
    void aLongImportShowsItsProgressAndCanBeCancelled()
    {
        TestFolder folder;
        MainFixture f;
        HomeFolder home(TestFolder::at("home"));
        const int before = ImportProgress::AfterMs;
        ImportProgress::AfterMs = 0;
        const QByteArray tree = TestFolder::read("SEARCHTreeview.dat");
        const QStringList files = TestFolder::files("SearchFiles");
        int seen = 0;
        QString cancelWhile;
        int titleRoom = std::numeric_limits<int>::max();
        QTimer watch;
        connect(&watch, &QTimer::timeout, &watch, [&] {
            if (QProgressDialog *progress = shownImportProgress()) {
                ++seen;
                // Its title shows whole beside the window manager's buttons.
                titleRoom = std::min(titleRoom, progress->width()
                                                    - progress->fontMetrics().horizontalAdvance(
                                                        progress->windowTitle()));
                if (!cancelWhile.isEmpty() && progress->labelText().startsWith(cancelWhile))
                    progress->cancel();
            }
        });
        watch.start(0);
        // A large file cancelled while it is read; many folders, each a
        // search file, cancelled while they are written.
        const std::pair<const char *, QByteArray> cancelled[] = {
            {"Reading", manyLinks(true, 4, 50000, false)},
            {"Writing", manyLinks(true, 4000, 3, false)},
        };
        for (const auto &[step, file] : cancelled) {
            seen = 0;
            cancelWhile = QLatin1String(step);
            TestFolder::write("in.html", file);
            {
                DialogScript script{chooseFile(TestFolder::at("in.html"))};
                f.trigger("mnuBookmarksImport");
            }
            QVERIFY(seen > 0);
            QCOMPARE(MessageBox::shownTexts(), QStringList());
            QCOMPARE(TestFolder::read("SEARCHTreeview.dat"), tree);
            QCOMPARE(TestFolder::files("SearchFiles"), files);
            QCOMPARE(f.main->undoStack().count(), 0);
        }

        seen = 0;
        cancelWhile.clear();
        TestFolder::write("in.html", manyLinks(true, 2, 20000, false));
        {
            DialogScript script{chooseFile(TestFolder::at("in.html"))};
            f.trigger("mnuBookmarksImport");
        }
        watch.stop();
        ImportProgress::AfterMs = before;
        QVERIFY(seen > 0);
        QVERIFY(titleRoom >= 100);
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{"Imported 36000 searches and 3 categories; 1 search engine added; 4000 bookmarks skipped."});
        QCOMPARE(f.main->undoStack().count(), 1);
    }

    // A file that is not one is refused with a message, and nothing changes.
    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("text") << QByteArray("just some notes\n<DL><DT><A HREF=\"https://a.example/?q=x\">x</A>")
                              << "The file is not a bookmark file.";
        QTest::newRow("binary") << QByteArray(Header + QByteArray("\0\x01\x02<DL>", 6))
                                << "The file is not a bookmark file.";
    }
    void badFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        TestFolder folder;
        MainFixture f;
        TestFolder::write("in.html", file);
        const QByteArray tree = TestFolder::read("SEARCHTreeview.dat");
        const qsizetype files = TestFolder::files("SearchFiles").size();
        HomeFolder home(TestFolder::at("home"));
        DialogScript script{chooseFile(TestFolder::at("in.html"))};
        f.trigger("mnuBookmarksImport");
        QCOMPARE(MessageBox::shownTexts(), QStringList{message});
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Error trying to Import Bookmarks"));
        QCOMPARE(TestFolder::read("SEARCHTreeview.dat"), tree);
        QCOMPARE(TestFolder::files("SearchFiles").size(), files);
        QCOMPARE(f.main->categories().nodesInIndexOrder().size(), size_t(4));
        QCOMPARE(f.main->undoStack().count(), 0);
    }

    void searchesInAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("keywords"); // "-" for none
        QTest::newRow("q with plus") << "https://a.example/s?q=a+b%2Bc" << "a b+c";
        QTest::newRow("sKeyword") << "http://localhost:8080/x.php?sKeyword=owl%20facts" << "owl facts";
        QTest::newRow("k") << "https://a.example/?k=kettle" << "kettle";
        QTest::newRow("no query") << "https://a.example/page?id=3" << "-";
        QTest::newRow("not http") << "ftp://a.example/?q=x" << "-";
        QTest::newRow("engine template") << "https://t.example/find/new%20moon/page" << "new moon";
        QTest::newRow("not the template") << "https://t.example/other/new" << "-";
    }
    void searchesInAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, keywords);
        const std::optional<QString> found =
            searchInAddress(address, QStringLiteral("https://t.example/find/{searchTerms}/page"));
        QCOMPARE(found.value_or(QStringLiteral("-")), keywords);
    }
};

LUMBROOK_WIDGET_TEST_MAIN(TestBookmarks)
#include "tst_bookmarks.moc"
