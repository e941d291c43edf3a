#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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

// Builds one record line, ended by CR LF.
class RecordLine
{
public:
    // A text field in double quotes. A double quote inside would end the field
    // early, so it is stored as a single quote.
    RecordLine &text(const QString &value);
    RecordLine &number(qint64 value);
    RecordLine &boolean(bool value);
    QString toString() const;

private:
    QStringList m_fields;
};

// Reads and decodes a whole record file; false when it cannot be read. `raw`,
// when given, receives the bytes as read.
bool readRecordFile(const QString &path, QList<Record> &records, QByteArray *raw = nullptr);
// Replaces the file with these lines, atomically. A file that this process
// failed to read is not replaced until it has been read: what was written from
// an empty stand-in would wipe out what the file holds.
bool writeRecordFile(const QString &path, const QStringList &lines);
// Adds one line at the end, creating the file when missing. The result is always
// one UTF-8 file: an older Windows-1252 file is converted as it is extended.
bool appendRecordLine(const QString &path, const QString &line);

std::optional<qint16> parseInt16(const QString &field);
std::optional<bool> parseBoolean(const QString &field);
