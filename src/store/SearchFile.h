#pragma once

#include "platform/FileOps.h"

#include "platform/TextCodec.h"
#include "store/RecordFile.h"
#include "store/StoreResult.h"

#include <QList>
#include <QString>

#include <optional>

// One saved search.
struct SearchItem
{
    QString name;
    QString keywords;
    QString lastSearch;

    bool operator==(const SearchItem &) const = default;
};
using SearchList = QList<SearchItem>;

class DataFolder;
struct Record;

// What a reader does with a record that cannot be read whole.
enum class DamagedRecords {
    Keep,        // keep it with what it has, so that the next write does not drop it
    StopAtFirst, // stop reading before it
};

// The searches of a search file's records, and whether one was damaged.
struct SearchRecords
{
    SearchList items;
    bool damaged = false;
};
SearchRecords searchesFromRecords(const QList<Record> &records, DamagedRecords damaged);

// Hands a search file's records to one of two scans, as every reader of the
// file takes them: UTF-8 as written, over the bytes; a second byte-order mark
// at the start (which decoding drops), or an older Windows-1252 line, over
// the decoded text.
template <typename OnBytes, typename OnText>
void scanSearchFile(QByteArrayView bytes, const OnBytes &onBytes, const OnText &onText)
{
    QByteArrayView utf8 = bytes;
    if (utf8.startsWith("\xEF\xBB\xBF"))
        utf8 = utf8.sliced(3);
    if (!utf8.startsWith("\xEF\xBB\xBF") && utf8.isValidUtf8()) {
        scanRecords(utf8, onBytes);
    } else {
        const QString text = decodeRecordText(bytes.toByteArray());
        scanRecords(QStringView(text), onText);
    }
}
// The same from a search file's bytes as read, with a text made only for each
// field kept: a large file costs little more than its searches.
SearchRecords searchesFromBytes(const QByteArray &bytes, DamagedRecords damaged);
// Whether every record of a search file's bytes has its three fields, none cut
// short by an open quote, as the loader reads them; no text is made.
bool searchRecordsWhole(const QByteArray &bytes);

// The text of a search file holding these searches, in this order.
QString searchRecordsText(const SearchList &items);

// The search files live in the program folder `data`.

// Reads the search file of a category; nullopt when it does not exist. A file
// that cannot be read, or holds a damaged record, is reported once.
std::optional<SearchList> LoadSearchList(DataFolder &data, const QString &key,
                                         StoreResult &result,
                                         DamagedRecords damaged = DamagedRecords::Keep);

// Replaces the category's search file with these searches, in this order.
StoreResult SaveSearchList(const DataFolder &data, const QString &key, const SearchList &items,
                           Durable durable = Durable::Now);

// Appends one search to the category's search file, creating it when missing.
StoreResult AppendSearchRecord(const DataFolder &data, const QString &key, const QString &name,
                               const QString &lastSearch, const QString &keywords);

// The list's column base width in twips from the tree's and the list's widths.
int listColumnBase(double treeWidth, double listWidth);
