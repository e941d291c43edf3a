/*
 * Shows a SearchList as a flat Qt table and makes each change known to the attached views. The
 * editing methods check the row, change the list and send the matching signals; the views then
 * read the texts back through data. An insert with a bad row number goes to the end, while the
 * other edits refuse it and return false.
 */
#include "SearchListModel.h"

SearchListModel::SearchListModel(QObject *parent) : QAbstractTableModel(parent) {}

void SearchListModel::setItems(const SearchList &items)
{
    beginResetModel();
    m_items = items;
    endResetModel();
}

int SearchListModel::append(const SearchItem &item)
{
    return insert(count(), item);
}

int SearchListModel::insert(int row, const SearchItem &item)
{
    // With three rows, both -1 and 7 become 3.
    if (row < 0 || row > count())
        row = count();
    // Must come before the list changes: views and persistent indexes rely on the old row count
    // until endInsertRows.
    beginInsertRows({}, row, row);
    m_items.insert(row, item);
    endInsertRows();
    return row;
}

bool SearchListModel::replace(int row, const SearchItem &item)
{
    if (row < 0 || row >= count())
        return false;
    m_items.replace(row, item);
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    return true;
}

bool SearchListModel::setLastSearch(int row, const QString &text)
{
    if (row < 0 || row >= count())
        return false;
    m_items.setLastSearch(row, text);
    emit dataChanged(index(row, LastSearchColumn), index(row, LastSearchColumn));
    return true;
}

bool SearchListModel::removeSearch(int row)
{
    if (row < 0 || row >= count())
        return false;
    beginRemoveRows({}, row, row);
    m_items.removeAt(row);
    endRemoveRows();
    return true;
}

int SearchListModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent has none to count.
    return parent.isValid() ? 0 : count();
}

int SearchListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SearchListModel::data(const QModelIndex &index, int role) const
{
    // Also turns away indexes of another model and rows past the end, which the list must not be
    // asked for.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // Only the text asked for is made.
    switch (index.column()) {
    case NameColumn: return m_items.name(index.row());
    case LastSearchColumn: return m_items.lastSearch(index.row());
    // The columns don't follow the order of SearchItem's fields: the third shows the keyword text.
    case AddressColumn: return m_items.keywords(index.row());
    default: return {};
    }
}

QVariant SearchListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // A section without a heading gives an empty text, so a short list is allowed.
    return m_headers.value(section);
}

void SearchListModel::setHeaders(const QStringList &headers)
{
    m_headers = headers;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}
