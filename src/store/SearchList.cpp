/*
 * Keeps searches as small rows of offsets and lengths into shared blocks of UTF-8 bytes, and makes
 * a QString only when a text is asked for. A new or changed row passes through rowOf, which adds
 * its bytes to the open block, and setPlace, which packs where they lie; placeOf unpacks that for
 * the readers. A replaced or removed row leaves its old bytes in their block. A list read from a
 * file takes over the file's bytes as block 0. Byte views point into the blocks, so they must not
 * be kept across a change to the list.
 */
#include "SearchList.h"

#include "store/RecordFile.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace {
// New rows' texts go into blocks of about this size, so that a copy of the
// list that takes a new row copies little.
constexpr qsizetype OpenBlockBytes = 64 * 1024;

QString textOf(QByteArrayView utf8)
{
    // QString::fromUtf8 drops a leading mark, so such a field would come back shorter than it was
    // stored.
    if (!utf8.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(utf8);
    // A byte-order mark at the start of a field is a character of it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless
                                                     | QStringDecoder::Flag::ConvertInitialBom);
    return decoder(utf8);
}
} // namespace

// Compares rows with one search, its texts made into bytes once.
class SearchList::SameAs
{
public:
    SameAs(const SearchItem &item, const SearchList &list)
        : m_name(item.name.toUtf8()), m_keywords(item.keywords.toUtf8()),
          m_lastSearch(item.lastSearch.toUtf8()), m_list(list)
    {
    }
    bool at(qsizetype row) const
    {
        return m_list.nameBytes(row) == m_name && m_list.keywordsBytes(row) == m_keywords
               && m_list.lastSearchBytes(row) == m_lastSearch;
    }

private:
    QByteArray m_name, m_keywords, m_lastSearch;
    // Held by reference: the list must outlive this object.
    const SearchList &m_list;
};

SearchList::SearchList(std::initializer_list<SearchItem> items)
{
    m_rows.reserve(qsizetype(items.size()));
    for (const SearchItem &item : items)
        append(item);
}

SearchList::Place SearchList::placeOf(const Row &row) const
{
    // In a long row keywordsSize is an index into m_longRows, not a length. The row's own start
    // still applies.
    if (row.nameSize == LongRow)
        return m_longRows.at(row.keywordsSize);
    return {row.block, row.nameSize, row.keywordsSize, row.lastSearchSize};
}

// Leaves row.start to the caller. A name of 65,535 bytes or more, a last-search text of 255 or
// more, or a block number from 255 up makes a long row: with two places in m_longRows already,
// keywordsSize becomes 2 and the real sizes go into the third. LongRow can't serve as a name's
// length, or placeOf would misread that row.
void SearchList::setPlace(Row &row, const Place &place)
{
    if (place.block < 0xFF && place.name < LongRow && place.lastSearch < 0xFF) {
        row.block = quint8(place.block);
        row.nameSize = quint16(place.name);
        row.keywordsSize = place.keywords;
        row.lastSearchSize = quint8(place.lastSearch);
        return;
    }
    row.nameSize = LongRow;
    row.keywordsSize = quint32(m_longRows.size());
    m_longRows.append(place);
}

QByteArrayView SearchList::nameBytes(qsizetype row) const
{
    const Row &r = m_rows.at(row);
    const Place at = placeOf(r);
    return QByteArrayView(m_blocks.at(at.block).constData() + r.start, at.name);
}

// With start 100, a name of 5 bytes and a keyword text of 8, the keyword text begins at 105 and
// the last-search text at 113.
QByteArrayView SearchList::keywordsBytes(qsizetype row) const
{
    const Row &r = m_rows.at(row);
    const Place at = placeOf(r);
    return QByteArrayView(m_blocks.at(at.block).constData() + r.start + at.name, at.keywords);
}

QByteArrayView SearchList::lastSearchBytes(qsizetype row) const
{
    const Row &r = m_rows.at(row);
    const Place at = placeOf(r);
    return QByteArrayView(m_blocks.at(at.block).constData() + r.start + at.name + at.keywords,
                          at.lastSearch);
}

QString SearchList::name(qsizetype row) const
{
    return textOf(nameBytes(row));
}

QString SearchList::keywords(qsizetype row) const
{
    return textOf(keywordsBytes(row));
}

QString SearchList::lastSearch(qsizetype row) const
{
    return textOf(lastSearchBytes(row));
}

SearchItem SearchList::at(qsizetype row) const
{
    return {name(row), keywords(row), lastSearch(row)};
}

// Stores the three texts and returns the row that points to them; the caller puts it into m_rows.
// With 65,530 bytes in the open block, texts of 10 bytes would pass 65,536 and so start a new
// block. Texts larger than the limit get a block to themselves.
SearchList::Row SearchList::rowOf(QByteArrayView name, QByteArrayView keywords,
                                  QByteArrayView lastSearch)
{
    // Put together first: the texts may lie in the block that grows.
    QByteArray texts;
    texts.reserve(name.size() + keywords.size() + lastSearch.size());
    texts.append(name).append(keywords).append(lastSearch);
    Place place{0, quint32(name.size()), quint32(keywords.size()), quint32(lastSearch.size())};
    Row row;
    if (m_open < 0 || m_blocks.at(m_open).size() + texts.size() > OpenBlockBytes) {
        m_open = m_blocks.size();
        // Room for a full block at once, so that later rows don't make it reallocate. The row's
        // start stays 0 here.
        texts.reserve(std::max(OpenBlockBytes, texts.size()));
        m_blocks.append(std::move(texts));
    } else {
        QByteArray &block = m_blocks[m_open];
        // Read before the append, which changes the size. The append detaches the block from
        // copies of this list, so their bytes stay as they were.
        row.start = quint32(block.size());
        block.append(texts);
    }
    place.block = quint32(m_open);
    setPlace(row, place);
    return row;
}

SearchList::Row SearchList::rowOf(const SearchItem &item)
{
    return rowOf(item.name.toUtf8(), item.keywords.toUtf8(), item.lastSearch.toUtf8());
}

void SearchList::clear()
{
    m_blocks.clear();
    m_rows.clear();
    m_longRows.clear();
    // A kept m_open would index an empty list, and the remembered address could later belong to
    // other bytes.
    m_open = -1;
    m_lastShared = {nullptr, -1};
}

void SearchList::append(const SearchItem &item)
{
    m_rows.append(rowOf(item));
}

// Copies the texts if their block holds at most 65,536 bytes. Otherwise the row points into the
// shared block, and even one such row keeps that whole block in memory.
void SearchList::append(const SearchList &from, qsizetype row)
{
    const Row &r = from.m_rows.at(row);
    const QByteArray &block = from.m_blocks.at(from.placeOf(r).block);
    if (block.size() <= OpenBlockBytes) {
        m_rows.append(rowOf(from.nameBytes(row), from.keywordsBytes(row), from.lastSearchBytes(row)));
        return;
    }
    // A large block (a file's) is shared, not copied.
    if (m_lastShared.first != block.constData()) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < m_blocks.size() && at < 0; ++i) {
            if (m_blocks.at(i).constData() == block.constData())
                at = i;
        }
        if (at < 0) {
            at = m_blocks.size();
            m_blocks.append(block);
        }
        m_lastShared = {block.constData(), at};
    }
    // The start is the same in both lists; only the block's number differs. A long row must be
    // unpacked through `from`, whose m_longRows it indexes. Block 300 there may be block 2 here,
    // and the row then takes the short form if its texts fit.
    Row shared = r;
    Place place = from.placeOf(r);
    place.block = quint32(m_lastShared.second);
    setPlace(shared, place);
    m_rows.append(shared);
}

void SearchList::insert(qsizetype row, const SearchItem &item)
{
    m_rows.insert(row, rowOf(item));
}

void SearchList::replace(qsizetype row, const SearchItem &item)
{
    const Row made = rowOf(item);
    m_rows[row] = made;
}

// Writes all three texts anew, since a row's texts must lie next to each other.
void SearchList::setLastSearch(qsizetype row, const QString &text)
{
    const Row made = rowOf(nameBytes(row), keywordsBytes(row), text.toUtf8());
    m_rows[row] = made;
}

void SearchList::removeAt(qsizetype row)
{
    m_rows.removeAt(row);
}

qsizetype SearchList::indexOf(const SearchItem &item) const
{
    const SameAs same(item, *this);
    for (qsizetype i = 0; i < size(); ++i) {
        if (same.at(i))
            return i;
    }
    return -1;
}

qsizetype SearchList::lastIndexOf(const SearchItem &item) const
{
    const SameAs same(item, *this);
    for (qsizetype i = size() - 1; i >= 0; --i) {
        if (same.at(i))
            return i;
    }
    return -1;
}

// Of several equal rows only the first goes.
bool SearchList::removeOne(const SearchItem &item)
{
    const qsizetype at = indexOf(item);
    if (at >= 0)
        removeAt(at);
    return at >= 0;
}

// Rows are equal by their texts, wherever these lie in the blocks.
bool SearchList::operator==(const SearchList &other) const
{
    if (size() != other.size())
        return false;
    // A copy untouched since.
    if (m_rows.constData() == other.m_rows.constData() && m_blocks.constData() == other.m_blocks.constData())
        return true;
    for (qsizetype i = 0; i < size(); ++i) {
        if (nameBytes(i) != other.nameBytes(i) || keywordsBytes(i) != other.keywordsBytes(i)
            || lastSearchBytes(i) != other.lastSearchBytes(i))
            return false;
    }
    return true;
}

QByteArray SearchList::recordBytes() const
{
    qsizetype total = 0;
    for (const Row &row : m_rows) {
        const Place at = placeOf(row);
        // Ten more bytes a record: six quotes, two commas, CR and LF. Texts of 5, 8 and 16 bytes
        // take 39. Quotes are replaced one for one, so the total is exact.
        total += qsizetype(at.name) + at.keywords + at.lastSearch + 10;
    }
    QByteArray out;
    out.reserve(total);
    // A double quote inside would end the field early: it is stored as a
    // single quote.
    const auto field = [&out](QByteArrayView text) {
        out += '"';
        const qsizetype at = out.size();
        out += text;
        // Starts at `at`, past the opening quote, which must stay.
        if (text.contains('"'))
            std::replace(out.begin() + at, out.end(), '"', '\'');
        out += '"';
    };
    for (qsizetype i = 0; i < size(); ++i) {
        field(nameBytes(i));
        out += ',';
        field(keywordsBytes(i));
        out += ',';
        field(lastSearchBytes(i));
        out += "\r\n";
    }
    return out;
}

// `skip` must not exceed the size of `bytes`. When `each` says no, that record is left out and the
// rows before it are kept.
SearchList SearchList::fromUtf8Records(QByteArray bytes, qsizetype skip,
                                       const std::function<bool(bool whole)> &each)
{
    SearchList list;
    char *const data = bytes.data(); // detached: the fields are moved inside it
    const QByteArrayView view(data + skip, bytes.size() - skip);
    // One more than the line feeds, for a last record without one; squeeze gives back what is
    // unused.
    list.m_rows.reserve(view.count('\n') + 1);
    qsizetype written = 0;
    bool stopped = false;
    // Each field moves down to where the one before it ended: a record's
    // fields never take more room than the record did.
    const auto put = [&](QByteArrayView field) {
        if (!field.isEmpty())
            std::memmove(data + written, field.data(), size_t(field.size()));
        written += field.size();
        return quint32(field.size());
    };
    // The scan itself isn't ended by a no: `stopped` makes the remaining calls do nothing.
    scanRecords(view, [&](const RecordBytes &record) {
        if (stopped)
            return;
        if (!each(record.complete && record.fields.size() == 3)) {
            stopped = true;
            return;
        }
        // Fields must be put in this order, or one could overwrite another not yet moved. Fields
        // of 2, 1 and 1 bytes in the first record land at 0, 2 and 3, and the next row starts at
        // 4. Missing fields become empty and those past the third are dropped. The block number
        // stays 0, where `bytes` goes at the end.
        Row row;
        row.start = quint32(written);
        const qsizetype n = record.fields.size();
        Place place;
        place.name = put(n > 0 ? record.fields[0] : QByteArrayView());
        place.keywords = put(n > 1 ? record.fields[1] : QByteArrayView());
        place.lastSearch = put(trimmedLoadedLastSearch(n > 2 ? record.fields[2] : QByteArrayView()));
        list.setPlace(row, place);
        list.m_rows.append(row);
    });
    list.m_rows.squeeze();
    bytes.truncate(written);
    if (bytes.capacity() - written > OpenBlockBytes)
        bytes.squeeze();
    if (!list.m_rows.isEmpty())
        list.m_blocks.append(std::move(bytes));
    return list;
}

// A text of 25 characters ending in "23:05:41" loses ":41". The early return for fewer than 25
// bytes also keeps the indexes below from going negative.
QByteArrayView trimmedLoadedLastSearch(QByteArrayView utf8)
{
    // Only seconds are dropped: ":mm:ss" at the end. A date in another
    // language may be as long without them.
    const qsizetype n = utf8.size();
    if (n < 25)
        return utf8;
    const auto digit = [&utf8](qsizetype i) { return utf8[i] >= '0' && utf8[i] <= '9'; };
    if (utf8[n - 3] != ':' || !digit(n - 2) || !digit(n - 1) || utf8[n - 6] != ':' || !digit(n - 5)
        || !digit(n - 4))
        return utf8;
    // Its length as a text: a character of four bytes counts twice.
    qsizetype length = 0;
    // Counts UTF-16 units: continuation bytes add nothing. So 26 bytes with one two-byte character
    // count as 25 and are cut, while 28 bytes with two three-byte characters count as 24 and are
    // kept.
    for (const char c : utf8) {
        const uchar b = uchar(c);
        length += (b & 0xC0) != 0x80;
        length += b >= 0xF0;
    }
    return length == 25 || length == 26 ? utf8.chopped(3) : utf8;
}
