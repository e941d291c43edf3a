#include "SearchFile.h"

#include "core/DataFolder.h"
#include "store/DataFolders.h"
#include "store/RecordFile.h"
#include "store/TextRules.h"
#include "platform/TextCodec.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>

namespace {

// Name, keyword text, last-search text: the order of the file, not of the list.
void appendSearchRecord(QString &out, const QString &name, const QString &keywords,
                        const QString &lastSearch)
{
    RecordLine(out).text(name).text(keywords).text(lastSearch).end();
}
} // namespace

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

SearchRecords searchesFromBytes(const QByteArray &bytes, DamagedRecords damaged)
{
    SearchRecords read;
    bool stopped = false;
    // One search of a record whose fields `text` makes, as searchesFromRecords() takes it.
    const auto take = [&](bool complete, qsizetype fields, const auto &text) {
        if (stopped)
            return;
        const bool whole = complete && fields == 3;
        read.damaged |= !whole;
        if (!whole && damaged == DamagedRecords::StopAtFirst) {
            stopped = true;
            return;
        }
        read.items.append({fields > 0 ? text(0) : QString(), fields > 1 ? text(1) : QString(),
                           TrimLoadedLastSearch(fields > 2 ? text(2) : QString())});
    };
    read.items.reserve(bytes.count('\n') + 1);
    // A byte-order mark inside a field is a character of it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless
                                                     | QStringDecoder::Flag::ConvertInitialBom);
    scanSearchFile(
        bytes,
        [&](const RecordBytes &record) {
            take(record.complete, record.fields.size(),
                 [&](qsizetype i) { return QString(decoder(record.fields[i])); });
        },
        [&](const RecordView &record) {
            take(record.complete, record.fields.size(),
                 [&](qsizetype i) { return record.fields[i].toString(); });
        });
    return read;
}

bool searchRecordsWhole(const QByteArray &bytes)
{
    bool whole = true;
    scanSearchFile(
        bytes,
        [&whole](const RecordBytes &record) {
            whole = whole && record.complete && record.fields.size() == 3;
        },
        [&whole](const RecordView &record) {
            whole = whole && record.complete && record.fields.size() == 3;
        });
    return whole;
}

QString searchRecordsText(const SearchList &items)
{
    qsizetype size = 0;
    for (const SearchItem &item : items)
        size += item.name.size() + item.keywords.size() + item.lastSearch.size() + 10;
    QString text;
    text.reserve(size);
    for (const SearchItem &item : items)
        appendSearchRecord(text, item.name, item.keywords, item.lastSearch);
    return text;
}

std::optional<SearchList> LoadSearchList(DataFolder &data, const QString &key,
                                         StoreResult &result, DamagedRecords damaged)
{
    const QString path = DataFiles::searchFilePath(data.path(), key);
    if (!QFileInfo::exists(path))
        return std::nullopt;

    QByteArray bytes;
    if (!result.check(readRecordBytes(path, bytes, &data), StoreProblem::LoadSearches))
        return SearchList();
    SearchRecords read = searchesFromBytes(bytes, damaged);
    // One problem for the file, however many of its records were damaged.
    result.check(!read.damaged, StoreProblem::LoadSearches);
    return std::move(read.items);
}

StoreResult SaveSearchList(const DataFolder &data, const QString &key, const SearchList &items,
                           Durable durable)
{
    const QString path = DataFiles::searchFilePath(data.path(), key);
    if (!writeRecordText(data, path, searchRecordsText(items), durable))
        return StoreResult::failed(StoreProblem::SaveSearches, path);
    return {};
}

StoreResult AppendSearchRecord(const DataFolder &data, const QString &key, const QString &name,
                               const QString &lastSearch, const QString &keywords)
{
    QString line;
    appendSearchRecord(line, name, keywords, lastSearch);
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
