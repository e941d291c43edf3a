#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <utility>
#include <initializer_list>
#include <iterator>

// One saved search.
struct SearchItem
{
    QString name;
    QString keywords;
    QString lastSearch;

    bool operator==(const SearchItem &) const = default;
};

// The ordered searches of one category. The rows keep their texts as UTF-8
// bytes, most of them in place in the bytes their file was read into, and
// make a text only when one is asked for: a large list costs little more than
// its file. Copies share their bytes.
class SearchList
{
public:
    SearchList() = default;
    SearchList(std::initializer_list<SearchItem> items);

    qsizetype size() const { return m_rows.size(); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }

    SearchItem at(qsizetype row) const;
    SearchItem operator[](qsizetype row) const { return at(row); }
    SearchItem first() const { return at(0); }
    SearchItem last() const { return at(size() - 1); }
    QString name(qsizetype row) const;
    QString keywords(qsizetype row) const;
    QString lastSearch(qsizetype row) const;
    // The texts as stored, without making a text.
    QByteArrayView nameBytes(qsizetype row) const;
    QByteArrayView keywordsBytes(qsizetype row) const;
    QByteArrayView lastSearchBytes(qsizetype row) const;

    qsizetype indexOf(const SearchItem &item) const;
    qsizetype lastIndexOf(const SearchItem &item) const;
    bool contains(const SearchItem &item) const { return indexOf(item) >= 0; }

    void reserve(qsizetype rows) { m_rows.reserve(rows); }
    void clear();
    void append(const SearchItem &item);
    SearchList &operator<<(const SearchItem &item)
    {
        append(item);
        return *this;
    }
    // A row of another list, its bytes shared where they can be.
    void append(const SearchList &from, qsizetype row);
    void insert(qsizetype row, const SearchItem &item);
    void replace(qsizetype row, const SearchItem &item);
    void setLastSearch(qsizetype row, const QString &text);
    void removeAt(qsizetype row);
    bool removeOne(const SearchItem &item);
    // The rows in this order: row `order[k]` of this list becomes row k.
    template <typename Rows>
    SearchList reordered(const Rows &order) const
    {
        SearchList sorted;
        sorted.m_blocks = m_blocks;
        sorted.m_longRows = m_longRows;
        sorted.m_rows.reserve(qsizetype(std::size(order)));
        for (const auto row : order)
            sorted.m_rows.append(m_rows.at(qsizetype(row)));
        return sorted;
    }

    bool operator==(const SearchList &other) const;

    // The list's records as a search file holds them: UTF-8, each ended by
    // CR LF, a double quote inside a field written as a single quote.
    QByteArray recordBytes() const;

    // The searches of a search file's valid UTF-8 records, from `skip` on
    // (past a byte-order mark), read in place: the fields are moved together
    // inside `bytes`, which the list then keeps. `each` is told of each record
    // whether it is whole, and stops the read by saying no.
    static SearchList fromUtf8Records(QByteArray bytes, qsizetype skip,
                                      const std::function<bool(bool whole)> &each);

    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = SearchItem;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = SearchItem;

        const_iterator() = default;
        const_iterator(const SearchList *list, qsizetype row) : m_list(list), m_row(row) {}
        SearchItem operator*() const { return m_list->at(m_row); }
        SearchItem operator[](qsizetype n) const { return m_list->at(m_row + n); }
        const_iterator &operator++() { ++m_row; return *this; }
        const_iterator operator++(int) { const_iterator was = *this; ++m_row; return was; }
        const_iterator &operator--() { --m_row; return *this; }
        const_iterator operator--(int) { const_iterator was = *this; --m_row; return was; }
        const_iterator &operator+=(qsizetype n) { m_row += n; return *this; }
        const_iterator &operator-=(qsizetype n) { m_row -= n; return *this; }
        const_iterator operator+(qsizetype n) const { return {m_list, m_row + n}; }
        const_iterator operator-(qsizetype n) const { return {m_list, m_row - n}; }
        qsizetype operator-(const const_iterator &other) const { return m_row - other.m_row; }
        auto operator<=>(const const_iterator &other) const { return m_row <=> other.m_row; }
        bool operator==(const const_iterator &other) const { return m_row == other.m_row; }
        qsizetype row() const { return m_row; }

    private:
        const SearchList *m_list = nullptr;
        qsizetype m_row = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

private:
    // A row's texts lie one after the other in one block: name, keyword text,
    // last-search text. Where they are is kept in 12 bytes; a rare row whose
    // texts or block do not fit there has its place kept apart.
    struct Row
    {
        quint32 start = 0;
        quint32 keywordsSize = 0; // a long row's place in m_longRows
        quint16 nameSize = 0;     // LongRow for a long row
        quint8 lastSearchSize = 0;
        quint8 block = 0;
    };
    static_assert(sizeof(Row) == 12);
    struct Place
    {
        quint32 block = 0;
        quint32 name = 0;
        quint32 keywords = 0;
        quint32 lastSearch = 0;
    };
    static constexpr quint16 LongRow = 0xFFFF;
    Place placeOf(const Row &row) const;
    void setPlace(Row &row, const Place &place);
    class SameAs;
    Row rowOf(const SearchItem &item);
    Row rowOf(QByteArrayView name, QByteArrayView keywords, QByteArrayView lastSearch);

    QList<QByteArray> m_blocks;
    QList<Row> m_rows;
    QList<Place> m_longRows;
    // The block that takes new rows' texts; none yet.
    qsizetype m_open = -1;
    // The block of another list shared last, and where it is here.
    std::pair<const char *, qsizetype> m_lastShared{nullptr, -1};
};

// A search file's last-search text as it is loaded: ":ss" dropped from a
// text of 25 or 26 characters that ends in seconds.
QByteArrayView trimmedLoadedLastSearch(QByteArrayView utf8);
