#pragma once

#include "platform/FileOps.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include <functional>
#include <optional>

// One line of a record file: fields separated by single commas. A field that
// starts with a double quote runs to the next double quote, across commas and
// line breaks; any other field runs to the next comma or line end, trimmed.
struct Record
{
    QStringList fields;
    bool complete = true; // false when a quoted field ran to the end of the file
};

QList<Record> parseRecords(const QString &text);

// A record as the scan meets it: its fields are views into the scanned text.
struct RecordView
{
    QVarLengthArray<QStringView, 8> fields;
    bool complete = true;
    qsizetype end = 0; // where the next record may start in the scanned text
};

// Hands each record of the text to `each`, in order, without copying a field:
// a large file costs one text and no string per field.
void scanRecords(QStringView text, const std::function<void(const RecordView &)> &each);

// The same over UTF-8 bytes as read, for a reader that decodes only the fields
// it keeps. Bytes that are not UTF-8 (an older Windows-1252 line) are for
// scanRecords() over decodeRecordText().
struct RecordBytes
{
    QVarLengthArray<QByteArrayView, 8> fields;
    bool complete = true;
    qsizetype end = 0; // where the next record may start in the scanned bytes
};
void scanRecords(QByteArrayView utf8, const std::function<void(const RecordBytes &)> &each);

// Builds one record line, ended by CR LF: in a text of its own, or straight at
// the end of a longer text (call end() when the record is complete).
class RecordLine
{
public:
    RecordLine() : m_out(&m_own) {}
    explicit RecordLine(QString &out) : m_out(&out), m_start(out.size()) {}
    RecordLine(const RecordLine &) = delete;
    RecordLine &operator=(const RecordLine &) = delete;

    // A text field in double quotes. A double quote inside would end the field
    // early, so it is stored as a single quote.
    RecordLine &text(const QString &value);
    RecordLine &number(qint64 value);
    RecordLine &boolean(bool value);
    QString toString() const { return m_own + QStringLiteral("\r\n"); }
    void end() { *m_out += QLatin1String("\r\n"); }

private:
    void separate();

    QString m_own;
    QString *m_out;
    qsizetype m_start = 0;
};

class DataFolder;

// Reads and decodes a whole record file; false when it cannot be read. `raw`,
// when given, receives the bytes as read. A file of the program folder `data`
// is noted there as read or unread, and counts as unreadable when it lies
// outside (DataFolder::within).
bool readRecordFile(const QString &path, QList<Record> &records, QByteArray *raw = nullptr,
                    DataFolder *data = nullptr);
// The bytes of a record file as they are, under the same rules; a file larger
// than `maxBytes`, when given, counts as unreadable.
bool readRecordBytes(const QString &path, QByteArray &bytes, DataFolder *data = nullptr,
                     qint64 maxBytes = -1);
// The same, to the decoded text, for a reader that scans it.
bool readRecordText(const QString &path, QString &text, QByteArray *raw = nullptr,
                    DataFolder *data = nullptr);
// Replaces a file of the program folder `data` with these lines, atomically;
// not a file that this run failed to read, until it has been read, and
// nothing outside the program folder.
bool writeRecordFile(const DataFolder &data, const QString &path, const QStringList &lines);
// The same for lines already put together, each ended by CR LF. A file that
// already holds exactly these bytes is not written again.
bool writeRecordText(const DataFolder &data, const QString &path, const QString &text,
                     Durable durable = Durable::Now);
// The same for the lines' bytes, as encodeRecordText() makes them.
bool writeRecordBytes(const DataFolder &data, const QString &path, const QByteArray &bytes,
                      Durable durable = Durable::Now);
// Adds one line at the end of a file of the program folder `data`, creating
// it when missing. The result is always one UTF-8 file: an older
// Windows-1252 file is converted as it is extended.
bool appendRecordLine(const DataFolder &data, const QString &target, const QString &line);

std::optional<qint16> parseInt16(QStringView field);
std::optional<bool> parseBoolean(QStringView field);
