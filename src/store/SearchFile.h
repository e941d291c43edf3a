#pragma once

#include "platform/FileOps.h"

#include "platform/TextCodec.h"
#include "store/RecordFile.h"
#include "store/SearchList.h"
#include "store/StoreResult.h"

#include <QList>
#include <QString>

#include <optional>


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
// The same from a search file's bytes as read, kept as the list's own: no
// text is made, and a large file costs little more than its bytes.
SearchRecords searchesFromBytes(QByteArray bytes, DamagedRecords damaged);
// Whether a file fed to it piece by piece holds searches that the loader reads
// whole: every record has its three fields, none is cut short by an open
// quote, and no byte is NUL. No text is made, and a record cut by a piece's
// end waits for the next piece. A file that starts with two byte-order marks
// must be UTF-8 throughout, since the loader reads only such a one without
// the second mark.
class SearchRecordsCheck
{
public:
    void feed(QByteArrayView piece);
    // The answer, once every piece has been fed.
    bool finish();
    // False as soon as a record fed is known not to be whole.
    bool wholeSoFar() const { return m_whole; }

private:
    void takeMarks();
    void take(QByteArrayView piece);
    void takeUtf8(QByteArrayView piece);
    void scan(bool atEnd);

    // The first bytes, until the marks can be told.
    QByteArray m_start;
    bool m_marksTaken = false;
    bool m_mustBeUtf8 = false;
    // A UTF-8 sequence cut by the last piece's end.
    QByteArray m_utf8Cut;
    // From the first record not yet judged on.
    QByteArray m_held;
    qsizetype m_heldWhenScanned = 0;
    bool m_whole = true;
};

// The largest search file read: a list's rows point into it with 32 bits.
constexpr qint64 MaxSearchFileBytes = 0xFFFF0000;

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
