#pragma once

#include "store/SearchFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class SubjectCategory;

// A browser's bookmark file in the Netscape format that Firefox, Chromium
// and the others export and import.

// The bookmark file of a category with its sub-categories: a folder per
// category, a bookmark per search with the address `linkFor` gives and its
// last run as ADD_DATE. `searchesOf` gives a category's searches by key.
QByteArray bookmarkFile(const SubjectCategory &top,
                        const std::function<SearchList(const QString &)> &searchesOf,
                        const std::function<QString(const QString &)> &linkFor);

// A folder of a bookmark file as it is imported: its title, its searches
// (name and keyword text) and its sub-folders.
struct BookmarkFolder
{
    QString title;
    QList<std::pair<QString, QString>> searches;
    QList<BookmarkFolder> folders;
};

struct BookmarkImport
{
    BookmarkFolder top;      // the file's own folders and searches
    int searches = 0;        // bookmarks that became searches
    int folders = 0;         // folders below the top
    int skipped = 0;         // bookmarks with no search in them
    QString problem;         // why the file was refused; empty when read
};

// The largest file and the deepest folder nesting taken.
constexpr qsizetype MaxBookmarkFileBytes = 16 * 1024 * 1024;
constexpr int MaxBookmarkDepth = 32;

// Reads a bookmark file with an HTML parser. A bookmark becomes a search when
// its address carries a query (q, query, p, search, text, wd, k or sKeyword)
// or matches `engineTemplate`; the others are skipped. Names and keyword
// texts have double quotes made single, as typed ones do.
BookmarkImport readBookmarks(const QByteArray &file, const QString &engineTemplate);

// The keyword text in a bookmark's address, if it holds one.
std::optional<QString> searchInAddress(const QString &address, const QString &engineTemplate);
