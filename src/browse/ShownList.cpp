#include "ShownList.h"

#include "store/Collection.h"
#include "store/SearchFile.h"

StoreResult ShownList::switchTo(const QString &key)
{
    StoreResult result = save();
    result += load(key);
    return result;
}

StoreResult ShownList::load(const QString &key)
{
    m_key = key;
    StoreResult result;
    const std::optional<SearchList> items = m_collection.loadSearches(key, result);
    if (!items)
        m_model.clear();
    else
        // A list sorted by name or keyword text stays sorted from category to category.
        m_model.setItems(m_sort.on ? sortedByText(*items, m_sort.column) : *items);
    return result;
}

StoreResult ShownList::save()
{
    if (m_key.isEmpty())
        return {};
    SearchList items = m_model.items();
    StoreResult saved = m_collection.saveSearches(m_key, items);
    showMerged(items);
    return saved;
}

void ShownList::showMerged(const SearchList &items)
{
    if (items != m_model.items())
        m_model.setItems(m_sort.on ? sortedByText(items, m_sort.column) : items);
}

void ShownList::forget()
{
    // The key first: whoever follows the model sees no list emptied.
    m_key.clear();
    m_model.clear();
}

int ShownList::append(const SearchItem &item, StoreResult &result)
{
    const int row = m_sort.on ? sortedRow(m_model.items(), item, m_sort.column) : m_model.count();
    m_model.insert(row, item);
    // The row joins the shown list, so its record goes to the shown list's file.
    SearchList items = m_model.items();
    const StoreResult appended = m_collection.appendSearch(m_key, item, items);
    result += appended;
    if (!appended) {
        m_model.removeSearch(row);
        return -1;
    }
    if (items == m_model.items())
        return row;
    showMerged(items);
    return int(m_model.items().lastIndexOf(item));
}

int ShownList::insertSearch(int row, const SearchItem &item, StoreResult &result)
{
    const SearchList before = m_model.items();
    if (m_sort.on)
        row = sortedRow(m_model.items(), item, m_sort.column);
    row = m_model.insert(row, item);
    const int count = m_model.count();
    if (!savedOrBack(before, m_sort, result))
        return -1;
    // Searches added outside may have joined the list.
    return count == m_model.count() ? row : int(m_model.items().indexOf(item));
}

int ShownList::replace(int row, const SearchItem &item, StoreResult &result)
{
    const SearchList before = m_model.items();
    const BuiltInSort sort = m_sort;
    m_model.replace(row, item);
    // A changed search takes its place in the built-in sort, which comes on.
    sortByText(m_sort.column);
    return savedOrBack(before, sort, result) ? int(m_model.items().indexOf(item)) : -1;
}

StoreResult ShownList::removeSearch(int row)
{
    const SearchList before = m_model.items();
    m_model.removeSearch(row);
    StoreResult result;
    savedOrBack(before, m_sort, result);
    return result;
}

bool ShownList::savedOrBack(const SearchList &before, const BuiltInSort &sort, StoreResult &result)
{
    const StoreResult saved = save();
    result += saved;
    if (saved)
        return true;
    // The file was not written: the list on show stays as it is there.
    m_sort = sort;
    m_model.setItems(before);
    return false;
}

void ShownList::sortByText(int column)
{
    m_sort = {true, column};
    m_model.setItems(sortedByText(m_model.items(), column));
}

void ShownList::sortByLastSearch()
{
    m_sort.on = false;
    m_model.setItems(sortedByLastSearch(m_model.items()));
}
