#pragma once

#include <QList>
#include <QString>

#include <optional>

// One saved search.
struct SearchItem
{
    QString name;
    QString keywords;
    QString lastSearch;

    bool operator==(const SearchItem &) const = default;
};
using SearchList = QList<SearchItem>;

// Reads the search file of a category; nullopt when it does not exist. A record
// that cannot be read whole is reported and kept with what it has, so that the
// next write of the list does not drop it.
std::optional<SearchList> LoadSearchList(const QString &key);

// Replaces the category's search file with these searches, in this order.
void SaveSearchList(const QString &key, const SearchList &items);

// Appends one search to the category's search file, creating it when missing.
void AppendSearchRecord(const QString &key, const QString &name, const QString &lastSearch,
                        const QString &keywords);

// The list's column base width in twips from the tree's and the list's widths.
int listColumnBase(double treeWidth, double listWidth);
