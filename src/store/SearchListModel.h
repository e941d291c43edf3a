#pragma once

#include "store/SearchFile.h"

#include <QAbstractTableModel>

// The searches of the category on show, one row each, in the order in which
// they are written back to the category's search file.
class SearchListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { NameColumn = 0, LastSearchColumn = 1, AddressColumn = 2, ColumnCount = 3 };

    explicit SearchListModel(QObject *parent = nullptr);

    const SearchList &items() const { return m_items; }
    SearchItem at(int row) const { return m_items.at(row); }
    int count() const { return int(m_items.size()); }

    // Replaces every row.
    void setItems(const SearchList &items);
    void clear() { setItems({}); }
    // Adds a row at the end; returns its row number.
    int append(const SearchItem &item);
    // Adds a row before `row` (at the end when out of range); returns its row number.
    int insert(int row, const SearchItem &item);
    bool replace(int row, const SearchItem &item);
    bool setLastSearch(int row, const QString &text);
    bool removeSearch(int row);
    // Other headings for the three columns.
    void setHeaders(const QStringList &headers);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    SearchList m_items;
    QStringList m_headers{QStringLiteral("Name"), QStringLiteral("Last Search"),
                          QStringLiteral("Address")};
};
