#pragma once

#include "core/ServiceUrls.h"
#include "store/SearchFile.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class SubjectCategory;

// A browser's bookmark file in the Netscape format that Firefox, Chromium
// and the others export and import.

// The bookmark file of a category with its sub-categories: a folder per
// category, a bookmark per search with the address `linkFor` gives and its
// last run as ADD_DATE. `searchesOf` gives a category's searches by key.
QByteArray bookmarkFile(const SubjectCategory &top,
                        const std::function<SearchList(const QString &)> &searchesOf,
                        const std::function<QString(const QString &)> &linkFor);

// A folder of a bookmark file as it is imported: its title, the folder it
// lies in and its searches (name and keyword text).
struct BookmarkFolder
{
    QString title;
    int parent = -1; // index in BookmarkImport::folders; -1 for the top
    QList<std::pair<QString, QString>> searches;
};

struct BookmarkImport
{
    // The top (the file itself, titled "Imported Bookmarks") first, then every
    // folder after the folder it lies in, in the file's order.
    std::vector<BookmarkFolder> folders;
    int links = 0;    // every link of the file
    int searches = 0; // links that became searches
    int engineLinks = 0; // keyword bookmarks (addresses with "%s"), which became engines
    int skipped = 0;  // the others: links = searches + engineLinks + skipped
    // The engines the file brings that the program did not know yet: made
    // from the addresses of its searches and from its keyword bookmarks.
    QList<SearchEngine> newEngines;
    // How many links were skipped for each reason, and the first few of them.
    QMap<QString, int> skippedFor;
    QStringList skippedLinks;
    QString problem; // why the file was refused; empty when read

    const BookmarkFolder &top() const { return folders.front(); }
    // What the skipped links were, for a message's details.
    QString skippedText() const;
};

// The largest file taken, and the deepest folder whose links are imported.
constexpr qint64 MaxBookmarkFileBytes = qint64(1024) * 1024 * 1024;
inline const QString MaxBookmarkFileText = QStringLiteral("1 GiB");
constexpr int MaxBookmarkDepth = 100000;

// How many folders deep a category's bookmark file nests: 1 for a category
// without sub-categories.
int bookmarkDepth(const SubjectCategory &top);

// Reads a bookmark file as browsers write it: a stream of tags, where a
// folder's title (H3) comes before its list (DL) and entries (DT) are rarely
// closed, so every link is taken at any number in a folder. A link becomes a
// search when its address carries a query (q, query, p, search, text, wd, k or
// sKeyword) or matches `engineTemplate`; the others, and the links of folders
// deeper than MaxBookmarkDepth, are skipped and counted. Names and keyword
// texts have double quotes made single, as typed ones do.
// Each search keeps its site: the engine made from its address (the query's
// value replaced by {searchTerms}, the rest kept), one of `known` when one has
// that template, else a new engine named after the host. A keyword bookmark
// ("%s" in its address) becomes an engine named after the bookmark. The
// service's own query key (sKeyword) and the default template leave no site
// but the default's.
BookmarkImport readBookmarks(const QByteArray &file, const QString &engineTemplate,
                             const QList<SearchEngine> &known = {});

// The same, fed piece by piece as the file is read, so that a large file is
// never whole in memory.
class BookmarkParser
{
public:
    explicit BookmarkParser(const QString &engineTemplate, const QList<SearchEngine> &known = {});
    ~BookmarkParser();
    BookmarkParser(const BookmarkParser &) = delete;
    BookmarkParser &operator=(const BookmarkParser &) = delete;

    // False once the bytes show that this is no bookmark file.
    bool feed(QByteArrayView piece);
    BookmarkImport finish();
    // The links read so far: the file is read as it is fed, not at the end.
    int linksRead() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

// The keyword text in a bookmark's address, if it holds one.
std::optional<QString> searchInAddress(const QString &address, const QString &engineTemplate);

// A search found in an address: its keyword text and the template of the
// engine it ran on (empty for the service's own query key).
struct SearchInAddress
{
    QString keywords;
    QString engine;
};
std::optional<SearchInAddress> searchAndEngineIn(const QString &address, const QString &engineTemplate);
