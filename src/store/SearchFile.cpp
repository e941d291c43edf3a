#include "SearchFile.h"

#include "core/DataFolder.h"
#include "store/DataFolders.h"
#include "store/RecordFile.h"
#include "store/TextRules.h"

#include <QFileInfo>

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

    QList<Record> records;
    if (!result.check(readRecordFile(path, records, nullptr, &data), StoreProblem::LoadSearches))
        return SearchList();
    SearchRecords read = searchesFromRecords(records, damaged);
    // One problem for the file, however many of its records were damaged.
    result.check(!read.damaged, StoreProblem::LoadSearches);
    return std::move(read.items);
}

StoreResult SaveSearchList(const DataFolder &data, const QString &key, const SearchList &items)
{
    if (!writeRecordText(data, DataFiles::searchFilePath(data.path(), key),
                         searchRecordsText(items)))
        return StoreProblem::SaveSearches;
    return {};
}

StoreResult AppendSearchRecord(const DataFolder &data, const QString &key, const QString &name,
                               const QString &lastSearch, const QString &keywords)
{
    QString line;
    appendSearchRecord(line, name, keywords, lastSearch);
    if (!appendRecordLine(data, DataFiles::searchFilePath(data.path(), key), line))
        return StoreProblem::UpdateSearches;
    return {};
}

int listColumnBase(double treeWidth, double listWidth)
{
    const double w = 2.5 * treeWidth > listWidth ? 2.5 * treeWidth : listWidth;
    return int(std::lround(w));
}
