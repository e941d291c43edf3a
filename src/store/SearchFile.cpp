#include "SearchFile.h"

#include "core/DataFolder.h"
#include "store/DataFolders.h"
#include "store/RecordFile.h"
#include "store/TextRules.h"
#include "platform/TextCodec.h"

#include <QFileInfo>

#include <cmath>

SearchRecords searchesFromRecords(const QList<Record> &records, DamagedRecords damaged)
{
    SearchRecords read;
    read.items.reserve(records.size());
    for (const Record &record : records) {
        const QStringList &f = record.fields;
        const bool whole = record.complete && f.size() == 3;
        read.damaged |= !whole;
        if (!whole && damaged == DamagedRecords::StopAtFirst)
            break;
        read.items.append({f.value(0), f.value(1), TrimLoadedLastSearch(f.value(2))});
    }
    return read;
}

SearchRecords searchesFromBytes(QByteArray bytes, DamagedRecords damaged)
{
    // As scanSearchFile() takes them: UTF-8 as written, over the bytes; a
    // second byte-order mark, or an older Windows-1252 line, over the decoded
    // text, as UTF-8 again.
    const QByteArrayView mark("\xEF\xBB\xBF");
    qsizetype skip = QByteArrayView(bytes).startsWith(mark) ? mark.size() : 0;
    const QByteArrayView utf8 = QByteArrayView(bytes).sliced(skip);
    if (utf8.startsWith(mark) || !utf8.isValidUtf8()) {
        bytes = decodeRecordText(bytes).toUtf8();
        skip = 0;
    }
    SearchRecords read;
    read.items = SearchList::fromUtf8Records(std::move(bytes), skip, [&](bool whole) {
        read.damaged |= !whole;
        return whole || damaged == DamagedRecords::Keep;
    });
    return read;
}

void SearchRecordsCheck::feed(QByteArrayView piece)
{
    if (!m_whole)
        return;
    if (piece.contains('\0')) {
        m_whole = false;
        return;
    }
    if (m_marksTaken)
        return take(piece);
    m_start.append(piece);
    if (m_start.size() >= 6)
        takeMarks();
}

bool SearchRecordsCheck::finish()
{
    if (m_whole && !m_marksTaken)
        takeMarks();
    // A sequence the file ends in the middle of.
    if (m_mustBeUtf8 && !m_utf8Cut.isEmpty())
        m_whole = false;
    if (m_whole)
        scan(true);
    m_held.clear();
    return m_whole;
}

void SearchRecordsCheck::takeMarks()
{
    // As scanSearchFile() takes them: the first mark is dropped; the second
    // goes with the decoding of a file that is UTF-8 throughout.
    const QByteArrayView mark("\xEF\xBB\xBF");
    QByteArrayView start(m_start);
    if (start.startsWith(mark))
        start = start.sliced(mark.size());
    if (start.startsWith(mark)) {
        start = start.sliced(mark.size());
        m_mustBeUtf8 = true;
    }
    m_marksTaken = true;
    const QByteArray rest = start.toByteArray();
    m_start.clear();
    take(rest);
}

void SearchRecordsCheck::take(QByteArrayView piece)
{
    if (m_mustBeUtf8)
        takeUtf8(piece);
    m_held.append(piece);
    // What a long record has is scanned again only once it has doubled, so
    // that a file is scanned in time in proportion to its size.
    if (m_whole && m_held.size() >= 2 * m_heldWhenScanned)
        scan(false);
}

void SearchRecordsCheck::takeUtf8(QByteArrayView piece)
{
    const QByteArray bytes = m_utf8Cut + piece.toByteArray();
    // A sequence cut by the piece's end waits for the next piece.
    qsizetype whole = bytes.size();
    for (qsizetype back = 1; back <= std::min<qsizetype>(3, bytes.size()); ++back) {
        const uchar c = uchar(bytes[bytes.size() - back]);
        if ((c & 0xC0) == 0x80)
            continue;
        const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (length > back)
            whole = bytes.size() - back;
        break;
    }
    m_whole = m_whole && QByteArrayView(bytes).first(whole).isValidUtf8();
    m_utf8Cut = bytes.sliced(whole);
}

void SearchRecordsCheck::scan(bool atEnd)
{
    // The last record met may go on in the next piece: it is judged with it.
    // The bytes' encoding changes no field's bounds.
    qsizetype judged = 0;
    std::optional<std::pair<bool, qsizetype>> last; // whole, end
    scanRecords(QByteArrayView(m_held), [&](const RecordBytes &record) {
        if (last) {
            m_whole = m_whole && last->first;
            judged = last->second;
        }
        last = {record.complete && record.fields.size() == 3, record.end};
    });
    if (atEnd) {
        m_whole = m_whole && (!last || last->first);
        return;
    }
    m_held.remove(0, judged);
    m_heldWhenScanned = m_held.size();
}

std::optional<SearchList> LoadSearchList(DataFolder &data, const QString &key,
                                         StoreResult &result, DamagedRecords damaged)
{
    const QString path = DataFiles::searchFilePath(data.path(), key);
    if (!QFileInfo::exists(path))
        return std::nullopt;

    QByteArray bytes;
    if (!result.check(readRecordBytes(path, bytes, &data, MaxSearchFileBytes), StoreProblem::LoadSearches))
        return SearchList();
    SearchRecords read = searchesFromBytes(std::move(bytes), damaged);
    // One problem for the file, however many of its records were damaged.
    result.check(!read.damaged, StoreProblem::LoadSearches);
    return std::move(read.items);
}

StoreResult SaveSearchList(const DataFolder &data, const QString &key, const SearchList &items,
                           Durable durable)
{
    const QString path = DataFiles::searchFilePath(data.path(), key);
    if (!writeRecordBytes(data, path, items.recordBytes(), durable))
        return StoreResult::failed(StoreProblem::SaveSearches, path);
    return {};
}

StoreResult AppendSearchRecord(const DataFolder &data, const QString &key, const QString &name,
                               const QString &lastSearch, const QString &keywords)
{
    QString line;
    RecordLine(line).text(name).text(keywords).text(lastSearch).end();
    const QString path = DataFiles::searchFilePath(data.path(), key);
    if (!appendRecordLine(data, path, line))
        return StoreResult::failed(StoreProblem::UpdateSearches, path);
    return {};
}

int listColumnBase(double treeWidth, double listWidth)
{
    const double w = 2.5 * treeWidth > listWidth ? 2.5 * treeWidth : listWidth;
    return int(std::lround(w));
}
