#pragma once

#include "browse/ListSort.h"
#include "store/SearchListModel.h"
#include "store/StoreResult.h"

#include <QString>

class Collection;

// The searches on show: the list's model, the category they belong to, the
// built-in sort, and the rule that the list on show is written back to its
// file, through the collection, before another list takes its place. No
// widgets; each call returns the problems the files gave, for the caller to
// show.
class ShownList
{
public:
    explicit ShownList(Collection &collection) : m_collection(collection) {}

    SearchListModel &model() { return m_model; }
    const SearchListModel &model() const { return m_model; }
    // The shown category's key; empty when no list is on show.
    const QString &key() const { return m_key; }
    const BuiltInSort &sort() const { return m_sort; }

    // Writes the list on show back, then shows the list of `key`.
    StoreResult switchTo(const QString &key);
    // Shows the list of `key`, writing nothing back: empty without a file,
    // sorted while the built-in sort is on.
    StoreResult load(const QString &key);
    // Writes the list on show to its category's file; nothing without one.
    // Searches added to the file from outside meanwhile join the list.
    StoreResult save();
    // No list on show any more: nothing will be written back.
    void forget();

    // Each change below is written at once; one whose file could not be
    // written leaves the list as it was and returns -1 or the problem.

    // A new search at its sorted place, or at the end; its record is appended
    // to the shown category's file. Returns its row.
    int append(const SearchItem &item, StoreResult &result);
    // A search put back at `row` (at its sorted place while the built-in sort
    // is on), and the list written back. Returns its row.
    int insertSearch(int row, const SearchItem &item, StoreResult &result);
    // Changes a search, sorts the list again (the built-in sort comes on), and
    // writes the list back. Returns the search's new row.
    int replace(int row, const SearchItem &item, StoreResult &result);
    // Removes a search and writes the list back.
    StoreResult removeSearch(int row);

    // The built-in sort by the name (0) or keyword text (1), turned on.
    void sortByText(int column);
    // Newest first; the built-in sort is off.
    void sortByLastSearch();

private:
    // The list as merged with its file's outside changes, sorted as on show.
    void showMerged(const SearchList &items);
    // Writes the list back, or puts `before` back on show.
    bool savedOrBack(const SearchList &before, const BuiltInSort &sort, StoreResult &result);

    Collection &m_collection;
    SearchListModel m_model;
    QString m_key;
    BuiltInSort m_sort;
};
