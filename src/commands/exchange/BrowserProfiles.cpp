/*
 * Finds the bookmark stores below a home folder and turns a chosen one into a bookmark file.
 * Discovery records a store's path and kind in a BrowserProfile; readProfileBookmarks later uses
 * the kind to pick the SQLite or the JSON reader. Both readers flatten the store into a vector of
 * Nodes that refer to each other by index, and hand it to writeTree, which emits the HTML.
 * Failures come back as a sentence in ProfileBookmarks::problem with an empty file, so callers
 * test that field. Nothing is kept between calls, and the browser's own files are not written to.
 */
#include "BrowserProfiles.h"

#include "commands/exchange/Bookmarks.h"
#include "commands/exchange/ExportWriters.h"
#include "platform/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>

#include <vector>

namespace {
// Chromium and the browsers built on it, by their folder under ~/.config.
const struct
{
    // Relative to ~/.config, and it may span more than one level, as Brave's does.
    const char *folder;
    const char *name;
} ChromiumBrowsers[] = {{"chromium", "Chromium"},
                        {"google-chrome", "Google Chrome"},
                        {"BraveSoftware/Brave-Browser", "Brave"},
                        {"vivaldi", "Vivaldi"},
                        {"microsoft-edge", "Microsoft Edge"}};

// Firefox's profiles by folder, named as profiles.ini names them.
QList<BrowserProfile> firefoxProfiles(const QString &home)
{
    // A missing profiles.ini yields no groups, so profiles are then still found and go by their
    // folder names.
    const QString root = home + QStringLiteral("/.mozilla/firefox");
    QHash<QString, QString> names;
    QSettings ini(root + QStringLiteral("/profiles.ini"), QSettings::IniFormat);
    for (const QString &group : ini.childGroups()) {
        // Keyed by the last part of the path, because that is what the folder listing below
        // yields: "Profiles/ab12.default" is stored as "ab12.default". Groups without both a Path
        // and a Name describe no profile and are skipped.
        const QString path = ini.value(group + QStringLiteral("/Path")).toString();
        const QString name = ini.value(group + QStringLiteral("/Name")).toString();
        if (!path.isEmpty() && !name.isEmpty())
            names.insert(QFileInfo(path).fileName(), name);
    }
    QList<BrowserProfile> found;
    const QStringList folders = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &folder : folders) {
        // A folder counts as a profile when it holds a places.sqlite file; other folders beside
        // the profiles drop out here.
        const QString places = root + u'/' + folder + QStringLiteral("/places.sqlite");
        if (QFileInfo(places).isFile())
            found.append({BrowserProfile::Kind::Firefox, QStringLiteral("Firefox"),
                          names.value(folder, folder), places});
    }
    return found;
}

// A Chromium browser's profiles, named as its "Local State" names them.
QList<BrowserProfile> chromiumProfiles(const QString &home, const QString &folder, const QString &browser)
{
    const QString root = home + QStringLiteral("/.config/") + folder;
    QJsonObject cache;
    QFile state(root + QStringLiteral("/Local State"));
    // The names are a nicety, so a state file that is missing, oversized or not JSON is no error.
    // Each step of the lookup gives an empty object when its key is absent, which leaves the cache
    // empty.
    if (state.open(QIODevice::ReadOnly) && state.size() < 64 * 1024 * 1024)
        cache = QJsonDocument::fromJson(state.readAll())
                    .object()
                    .value(QStringLiteral("profile"))
                    .toObject()
                    .value(QStringLiteral("info_cache"))
                    .toObject();
    QList<BrowserProfile> found;
    for (const QString &dir : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString bookmarks = root + u'/' + dir + QStringLiteral("/Bookmarks");
        // The browser's root also holds folders that are not profiles; the Bookmarks file tells
        // them apart. A profile without that file is left out too.
        if (!QFileInfo(bookmarks).isFile())
            continue;
        // The cache is keyed by folder name, such as "Profile 1", and holds the name the user gave
        // it. The folder name stands in when there is none.
        const QString name = cache.value(dir).toObject().value(QStringLiteral("name")).toString();
        found.append({BrowserProfile::Kind::Chromium, browser, name.isEmpty() ? dir : name, bookmarks});
    }
    return found;
}

// The bookmark file the import reads, written as the browsers write theirs.
class BookmarkWriter
{
public:
    // Opens the outermost list, which finish() closes. In between, each openFolder() needs its own
    // closeFolder(), or later entries land in the wrong folder.
    BookmarkWriter()
    {
        m_out = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n";
    }
    void openFolder(const QString &title, qint64 added)
    {
        m_out += "<DT><H3" + date(added) + ">" + htmlText(title).toUtf8() + "</H3>\n<DL><p>\n";
    }
    void closeFolder() { m_out += "</DL><p>\n"; }
    // All text passes through htmlText, so quotes in an address cannot end the attribute and the
    // output stays ASCII.
    void link(const QString &title, const QString &address, qint64 added, const QString &keyword)
    {
        m_out += "<DT><A HREF=\"" + htmlText(address).toUtf8() + "\"" + date(added);
        if (!keyword.isEmpty())
            m_out += " SHORTCUTURL=\"" + htmlText(keyword).toUtf8() + "\"";
        m_out += ">" + htmlText(title).toUtf8() + "</A>\n";
    }
    QByteArray finish() { return m_out + "</DL>\n"; }

private:
    // Seconds since 1970. Zero or less means the date is unknown, and the attribute is left out
    // rather than written as 1970.
    static QByteArray date(qint64 seconds)
    {
        return seconds > 0 ? " ADD_DATE=\"" + QByteArray::number(seconds) + "\"" : QByteArray();
    }
    QByteArray m_out;
};

// A tree of folders and links, from which the file is written without
// recursion: a store may nest deeper than the call stack goes.
struct Node
{
    QString title;
    QString address; // empty for a folder
    qint64 added = 0;
    QString keyword;
    // Indexes into the vector holding all nodes, in display order. Pointers would dangle when that
    // vector grows.
    std::vector<int> children;
};

// Walks the tree depth first with its own stack. For a folder 0 holding links 1 and 2, popping 0
// writes its heading and pushes (0, closing), 2, 1; then 1 and 2 are written, and the closing
// entry ends the folder. The indexes must be valid and no folder may be reachable from itself, or
// the loop would not end.
QByteArray writeTree(const std::vector<Node> &nodes, const std::vector<int> &tops)
{
    BookmarkWriter out;
    // Each entry: a node, and whether its folder is being closed.
    std::vector<std::pair<int, bool>> stack;
    // Pushed in reverse, since the last entry pushed is the first written.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        stack.emplace_back(*it, false);
    while (!stack.empty()) {
        // Copied out before the pop, which destroys the entry.
        const auto [index, closing] = stack.back();
        stack.pop_back();
        const Node &node = nodes[size_t(index)];
        if (closing) {
            out.closeFolder();
            continue;
        }
        // An empty address is what marks a folder. Both readers therefore drop links without an
        // address, which would otherwise be written as empty folders.
        if (!node.address.isEmpty()) {
            out.link(node.title, node.address, node.added, node.keyword);
            continue;
        }
        out.openFolder(node.title, node.added);
        // Goes below the children on the stack, so the folder closes after its whole subtree is
        // written.
        stack.emplace_back(index, true);
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it)
            stack.emplace_back(*it, false);
    }
    return out.finish();
}

// Firefox's top folders, by their fixed identifiers.
const std::pair<const char *, const char *> TopFolders[] = {{"menu________", "Bookmarks Menu"},
                                                            {"toolbar_____", "Bookmarks Toolbar"},
                                                            {"unfiled_____", "Other Bookmarks"},
                                                            {"mobile______", "Mobile Bookmarks"}};

// Copies the database, checks its layout, then builds the tree in two passes: the first makes a
// node per row, the second links nodes to their parents. Two are needed because rows come ordered
// by parent id, and a child's row may precede its folder's.
ProfileBookmarks readFirefox(const BrowserProfile &profile)
{
    const QString who = QStringLiteral("The Firefox bookmarks of \u201c%1\u201d").arg(profile.profile);
    // A copy, with the journal beside it: the running browser holds a lock,
    // and what it has not yet written back is in the journal.
    QTemporaryDir copy;
    const QString places = copy.path() + QStringLiteral("/places.sqlite");
    if (!copy.isValid() || !QFile::copy(profile.path, places))
        return {{}, who + QStringLiteral(" cannot be copied to be read.")};
    // SQLite looks for the journal under the database's name plus "-wal", so the copy keeps that
    // pairing. The result is not checked, as a store with nothing pending may have no journal.
    QFile::copy(profile.path + QStringLiteral("-wal"), places + QStringLiteral("-wal"));

    // Qt keeps connections in a registry by name, and adding a name twice replaces the first; a
    // fresh UUID avoids a clash.
    const QString connection = QUuid::createUuid().toString();
    ProfileBookmarks result;
    {
        // The inner block ends the life of the database handle and the query before
        // removeDatabase() below, which Qt requires to come after every user of the connection is
        // gone.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(places);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        const auto problem = [&who](const QString &why) { return ProfileBookmarks{{}, who + why}; };
        if (!db.isValid())
            result = problem(QStringLiteral(" cannot be read: this system has no SQLite driver for Qt."));
        else if (!db.open())
            result = problem(QStringLiteral(" cannot be read: ") + db.lastError().text());
        else {
            // A missing table gives an empty record, so it fails the column test just as a missing
            // column does. Testing first gives a clear message in place of a raw SQL error.
            const QSqlRecord bookmarks = db.record(QStringLiteral("moz_bookmarks"));
            const QSqlRecord placesTable = db.record(QStringLiteral("moz_places"));
            bool known = placesTable.contains(QStringLiteral("url"));
            for (const char *field : {"id", "type", "fk", "parent", "position", "title", "dateAdded", "guid"})
                known = known && bookmarks.contains(QLatin1String(field));
            if (!known) {
                result = problem(QStringLiteral(" are kept in a form this program does not know."));
            } else {
                // The keyword table is optional. Without it the query selects NULL in its place,
                // so the column numbers used below stay the same and the keyword reads as empty.
                const bool keywords = db.tables().contains(QStringLiteral("moz_keywords"));
                QSqlQuery query(db);
                query.setForwardOnly(true);
                // The left join keeps folders, which have no row in moz_places. Ordering by
                // position within a parent is what puts siblings in the browser's order, since the
                // second pass appends them as they come.
                const QString sql =
                    QStringLiteral("SELECT b.id, b.type, b.parent, b.title, b.dateAdded, b.guid, p.url, %1 "
                                   "FROM moz_bookmarks b LEFT JOIN moz_places p ON b.fk = p.id %2 "
                                   "ORDER BY b.parent, b.position")
                        .arg(keywords ? QStringLiteral("k.keyword") : QStringLiteral("NULL"),
                             keywords ? QStringLiteral("LEFT JOIN moz_keywords k ON k.place_id = p.id")
                                      : QString());
                if (!query.exec(sql)) {
                    result = problem(QStringLiteral(" cannot be read: ") + query.lastError().text());
                } else {
                    std::vector<Node> nodes;
                    // From a row's database id to its index in nodes, for the rows that were kept.
                    QHash<qint64, int> byId;
                    struct Placed
                    {
                        qint64 id, parent;
                        int index;
                        bool tags;
                    };
                    // What the second pass needs of each kept row, in query order.
                    std::vector<Placed> placed;
                    qint64 rootId = -1;
                    while (query.next()) {
                        const qint64 id = query.value(0).toLongLong();
                        const int type = query.value(1).toInt();
                        // Type 1 is a link and 2 a folder. A page with two keywords joins to two
                        // rows with the same id; the first is kept, so the link is not written
                        // twice.
                        if (byId.contains(id) || (type != 1 && type != 2))
                            continue; // a separator, or a second keyword row
                        Node node;
                        node.title = query.value(3).toString();
                        // Stored in microseconds: 1700000000000000 becomes 1700000000.
                        node.added = query.value(4).toLongLong() / 1000000;
                        if (type == 1) {
                            node.address = query.value(6).toString();
                            node.keyword = query.value(7).toString();
                            if (node.address.isEmpty())
                                continue;
                        }
                        const QString guid = query.value(5).toString();
                        if (guid == QLatin1String("root________"))
                            rootId = id;
                        // The top folders under the names the browser shows.
                        for (const auto &[top, shown] : TopFolders) {
                            // Replaces the stored title, which for these folders is not the text
                            // on screen: "unfiled_____" is shown as "Other Bookmarks".
                            if (guid == QLatin1String(top))
                                node.title = QLatin1String(shown);
                        }
                        byId.insert(id, int(nodes.size()));
                        placed.push_back({id, query.value(2).toLongLong(), int(nodes.size()),
                                          guid == QLatin1String("tags________")});
                        nodes.push_back(std::move(node));
                    }
                    std::vector<int> tops;
                    // Links each node to its parent. A row whose parent was not kept is dropped
                    // with all below it. The tag folders do get attached to the tags node, but
                    // that node is in no list, so writeTree does not reach them. Rows that form a
                    // loop are likewise out of reach from the tops, as each row has one parent.
                    for (const Placed &p : placed) {
                        // The tags are a folder of their own, not bookmarks.
                        if (p.tags || p.id == rootId)
                            continue;
                        if (p.parent == rootId)
                            tops.push_back(p.index);
                        else if (byId.contains(p.parent))
                            nodes[size_t(byId.value(p.parent))].children.push_back(p.index);
                    }
                    // Without the root there is nothing to tell the top folders by.
                    if (rootId < 0)
                        result = problem(QStringLiteral(" are kept in a form this program does not know."));
                    else
                        result.file = writeTree(nodes, tops);
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

// Parses the JSON and walks it with an explicit stack, adding nodes in display order. Unlike the
// Firefox reader it needs a single pass, because a folder is added before its children are looked
// at.
ProfileBookmarks readChromium(const BrowserProfile &profile)
{
    const QString who = QStringLiteral("The %1 bookmarks of \u201c%2\u201d").arg(profile.browser, profile.profile);
    const FileRead in = readRegularFile(profile.path, MaxBookmarkFileBytes);
    if (in.outcome == FileRead::TooLarge)
        return {{}, who + QStringLiteral(" are more than the import takes.")};
    if (in.outcome != FileRead::Read)
        return {{}, who + QStringLiteral(" cannot be read: ") + in.reason};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(in.bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return {{}, who + QStringLiteral(" cannot be read: ") + error.errorString()};
    const QJsonObject roots = document.object().value(QStringLiteral("roots")).toObject();
    if (roots.isEmpty())
        return {{}, who + QStringLiteral(" are kept in a form this program does not know.")};
    // Chromium counts microseconds from 1601.
    const auto seconds = [](const QJsonValue &value) {
        // The number is stored as a string. 13344473600000000 gives 13344473600 seconds since
        // 1601, less 11644473600 is 1700000000 since 1970. A missing, unreadable or earlier date
        // gives 0, which the writer omits.
        const qint64 since1601 = value.toString().toLongLong() / 1000000;
        return since1601 > 11644473600LL ? since1601 - 11644473600LL : 0;
    };
    std::vector<Node> nodes;
    std::vector<int> tops;
    // Each entry: a JSON node and the index of the folder it goes into (-1: top).
    std::vector<std::pair<QJsonObject, int>> pending;
    // The order here is the order of the top folders in the file. Absent or empty roots are passed
    // over, and other keys under "roots" are not read.
    for (const char *root : {"bookmark_bar", "other", "synced"}) {
        const QJsonObject folder = roots.value(QLatin1String(root)).toObject();
        if (!folder.isEmpty())
            pending.emplace_back(folder, -1);
    }
    // The back of the vector is taken first, so the bookmark bar has to end up last.
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        auto [object, into] = pending.back();
        pending.pop_back();
        Node node;
        node.title = object.value(QStringLiteral("name")).toString();
        node.added = seconds(object.value(QStringLiteral("date_added")));
        const QString type = object.value(QStringLiteral("type")).toString();
        // An entry that is neither a link nor a folder is skipped, and anything inside it with it.
        if (type == QLatin1String("url")) {
            node.address = object.value(QStringLiteral("url")).toString();
            if (node.address.isEmpty())
                continue;
        } else if (type != QLatin1String("folder")) {
            continue;
        }
        // Taken before the push, so it is the new node's own index. The parent is looked up by
        // index after the push, since growing the vector moves the nodes.
        const int index = int(nodes.size());
        nodes.push_back(node);
        (into < 0 ? tops : nodes[size_t(into)].children).push_back(index);
        if (type == QLatin1String("folder")) {
            const QJsonArray children = object.value(QStringLiteral("children")).toArray();
            // Backwards, so that children a, b, c are popped as a, b, c. A child that is not an
            // object becomes an empty one, has no type, and is skipped when popped.
            for (auto it = children.end(); it != children.begin();) {
                --it;
                pending.emplace_back(it->toObject(), index);
            }
        }
    }
    return {writeTree(nodes, tops), {}};
}
} // namespace

// Firefox comes first, then the others in the order of the table. Browsers that are not installed
// have no folder to list and add nothing.
QList<BrowserProfile> findBrowserProfiles(const QString &home)
{
    QList<BrowserProfile> found = firefoxProfiles(home);
    for (const auto &browser : ChromiumBrowsers)
        found += chromiumProfiles(home, QLatin1String(browser.folder), QLatin1String(browser.name));
    return found;
}

ProfileBookmarks readProfileBookmarks(const BrowserProfile &profile)
{
    return profile.kind == BrowserProfile::Kind::Firefox ? readFirefox(profile) : readChromium(profile);
}
