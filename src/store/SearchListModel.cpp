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
    if (row < 0 || row > count())
        row = count();
    beginInsertRows({}, row, row);
    m_items.insert(row, item);
    endInsertRows();
    return row;
}

bool SearchListModel::replace(int row, const SearchItem &item)
{
    if (row < 0 || row >= count())
        return false;
    m_items[row] = item;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    return true;
}

bool SearchListModel::setLastSearch(int row, const QString &text)
{
    if (row < 0 || row >= count())
        return false;
    SearchItem item = m_items.at(row);
    item.lastSearch = text;
    return replace(row, item);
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
    return parent.isValid() ? 0 : count();
}

int SearchListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SearchListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const SearchItem &item = m_items.at(index.row());
    switch (index.column()) {
    case NameColumn: return item.name;
    case LastSearchColumn: return item.lastSearch;
    case AddressColumn: return item.keywords;
    default: return {};
    }
}

QVariant SearchListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return m_headers.value(section);
}

void SearchListModel::setHeaders(const QStringList &headers)
{
    m_headers = headers;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}
