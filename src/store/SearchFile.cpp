#include "SearchFile.h"

#include "core/MessageTitles.h"
#include "platform/ErrorTrap.h"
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

std::optional<SearchList> LoadSearchList(const QString &key)
{
    const QString path = DataFiles::searchFilePath(key);
    if (!QFileInfo::exists(path))
        return std::nullopt;

    const ErrorTrap trap(QStringLiteral("Problem loading Search Item data."), MessageTitles::Serious);
    SearchList items;
    QList<Record> records;
    if (!trap.step([&] { return readRecordFile(path, records); }))
        return items;
    bool damaged = false;
    for (const Record &record : std::as_const(records)) {
        const QStringList &f = record.fields;
        SearchItem item;
        item.name = f.value(0);
        item.keywords = f.value(1);
        item.lastSearch = TrimLoadedLastSearch(f.value(2));
        items.append(item);
        damaged |= !record.complete || f.size() != 3;
    }
    // One message for the file, however many of its records were damaged.
    if (damaged)
        trap.report();
    return items;
}

void SaveSearchList(const QString &key, const SearchList &items)
{
    const ErrorTrap trap(QStringLiteral("Problem saving Seekwell data."), MessageTitles::Serious);
    qsizetype size = 0;
    for (const SearchItem &item : items)
        size += item.name.size() + item.keywords.size() + item.lastSearch.size() + 10;
    QString text;
    text.reserve(size);
    for (const SearchItem &item : items)
        appendSearchRecord(text, item.name, item.keywords, item.lastSearch);
    trap.step([&] { return writeRecordText(DataFiles::searchFilePath(key), text); });
}

void AppendSearchRecord(const QString &key, const QString &name, const QString &lastSearch,
                        const QString &keywords)
{
    const ErrorTrap trap(QStringLiteral("Problem updating Web Search data."), MessageTitles::Serious);
    trap.step([&] {
        return appendRecordLine(DataFiles::searchFilePath(key),
                                [&] {
                                    QString line;
                                    appendSearchRecord(line, name, keywords, lastSearch);
                                    return line;
                                }());
    });
}

int listColumnBase(double treeWidth, double listWidth)
{
    const double w = 2.5 * treeWidth > listWidth ? 2.5 * treeWidth : listWidth;
    return int(std::lround(w));
}
