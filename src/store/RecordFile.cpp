/*
 * Loads record files, decodes them and cuts them into comma-separated records, and in the other
 * direction builds lines, encodes them and stores them. One template scanner serves both decoded
 * text and raw UTF-8, and parseRecords copies its views into records of their own. Reads that are
 * given a DataFolder report their outcome to it, and replacing a file is refused while the folder
 * has it as unread. Writes and appends first resolve their path through DataFolder::within and
 * stop when that gives nothing.
 */
#include "RecordFile.h"

#include "core/DataFolder.h"
#include "platform/FileOps.h"
#include "platform/TextCodec.h"
#include "store/TextRules.h"

#include <QFile>
#include <QFileInfo>

namespace {
QStringView trimmedField(QStringView field)
{
    return field.trimmed();
}

// As the decoded text is trimmed: blanks of any script, not ASCII ones alone.
QByteArrayView trimmedField(QByteArrayView field)
{
    // This strips ASCII blanks only. The loops below take off one multi-byte blank at a time, such
    // as U+3000 (E3 80 80), and strip again, so mixed runs go too.
    field = field.trimmed();
    const auto isSpace = [](QByteArrayView utf8) {
        const QString c = QString::fromUtf8(utf8);
        // A byte-order mark decodes to an empty string and must not pass for a blank.
        return !c.isEmpty() && c.trimmed().isEmpty();
    };
    // A character's length in UTF-8, from its first byte.
    const auto lengthAt = [](uchar first) {
        return first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    };
    while (!field.isEmpty() && uchar(field.front()) >= 0x80) {
        // A sequence cut off at the field's end is shorter than its first byte tells.
        const qsizetype n = std::min<qsizetype>(lengthAt(uchar(field.front())), field.size());
        if (!isSpace(field.first(n)))
            break;
        field = field.sliced(n).trimmed();
    }
    while (!field.isEmpty() && uchar(field.back()) >= 0x80) {
        // Steps back over continuation bytes to the character's first byte: for "a" followed by
        // U+3000, from index 3 to 1, which leaves "a".
        qsizetype start = field.size() - 1;
        while (start > 0 && (uchar(field[start]) & 0xC0) == 0x80)
            --start;
        if (!isSpace(field.sliced(start)))
            break;
        field = field.first(start).trimmed();
    }
    return field;
}

// One scan for both kinds of text: `Fields` is RecordView or RecordBytes.
template <typename Fields, typename View>
void scanAll(View text, const std::function<void(const Fields &)> &each)
{
    using Char = std::remove_cv_t<std::remove_reference_t<decltype(text[0])>>;
    // Separators and quotes are ASCII, and no byte of a multi-byte UTF-8 character is, so bytes
    // and decoded text are cut at the same places.
    const auto isBlank = [](Char c) { return c == Char(u' ') || c == Char(u'\t'); };
    const auto isEnd = [](Char c) { return c == Char(u'\r') || c == Char(u'\n'); };
    const Char comma(u','), quote(u'"');
    Fields current;
    const qsizetype n = text.size();
    const auto *const at = text.data();
    qsizetype i = 0;
    // Set when a comma was the last thing read, so that "a,b," at the text's end still gets its
    // third, empty field.
    bool afterComma = false;

    auto endRecord = [&]() {
        // A lone pair of quotes counts as a blank line as well. An open quote with nothing after
        // it does not, since complete is false then, and it is handed on as damaged.
        const bool blankLine = current.fields.size() == 1 && current.fields.first().isEmpty()
                               && current.complete;
        current.end = i;
        if (!current.fields.isEmpty() && !blankLine)
            each(current);
        // The same object serves the next record, so a callback has to copy what it wants to keep
        // beyond the call.
        current.fields.clear();
        current.complete = true;
    };

    while (i < n) {
        while (i < n && isBlank(at[i]))
            ++i;
        View field;
        if (i < n && at[i] == quote) {
            const qsizetype close = text.indexOf(quote, i + 1);
            if (close < 0) {
                field = text.sliced(i + 1);
                current.complete = false;
                i = n;
            } else {
                field = text.sliced(i + 1, close - i - 1);
                i = close + 1;
                // Anything between the closing quote and the next separator is dropped.
                while (i < n && at[i] != comma && !isEnd(at[i]))
                    ++i;
            }
        } else {
            const qsizetype start = i;
            while (i < n && at[i] != comma && !isEnd(at[i]))
                ++i;
            field = trimmedField(text.sliced(start, i - start));
        }
        current.fields.append(field);

        if (i < n && at[i] == comma) {
            ++i;
            afterComma = true;
            continue;
        }
        afterComma = false;
        // CR LF, a lone CR and a lone LF each end one record.
        if (i < n && at[i] == Char(u'\r'))
            ++i;
        if (i < n && at[i] == Char(u'\n'))
            ++i;
        endRecord();
    }
    if (afterComma)
        current.fields.append(View());
    endRecord();
}
} // namespace

void scanRecords(QStringView text, const std::function<void(const RecordView &)> &each)
{
    scanAll<RecordView>(text, each);
}

void scanRecords(QByteArrayView utf8, const std::function<void(const RecordBytes &)> &each)
{
    scanAll<RecordBytes>(utf8, each);
}

QList<Record> parseRecords(const QString &text)
{
    QList<Record> records;
    records.reserve(text.count(u'\n') + 1);
    scanRecords(text, [&records](const RecordView &view) {
        Record record;
        record.complete = view.complete;
        record.fields.reserve(view.fields.size());
        for (const QStringView field : view.fields)
            record.fields.append(field.toString());
        records.append(std::move(record));
    });
    return records;
}

void RecordLine::separate()
{
    // Compares with where this line began, not with zero: appended to a text of 10 characters, the
    // first field finds the size still 10 and gets no comma. end() does not move the start, so
    // each line needs its own object.
    if (m_out->size() > m_start)
        *m_out += u',';
}

RecordLine &RecordLine::text(const QString &value)
{
    separate();
    *m_out += u'"';
    if (value.contains(u'"')) {
        QString copy = value;
        *m_out += ReplaceDoubleQuotes(copy);
    } else {
        *m_out += value;
    }
    *m_out += u'"';
    return *this;
}

RecordLine &RecordLine::number(qint64 value)
{
    separate();
    *m_out += QString::number(value);
    return *this;
}

RecordLine &RecordLine::boolean(bool value)
{
    separate();
    *m_out += value ? QLatin1String("#TRUE#") : QLatin1String("#FALSE#");
    return *this;
}

bool readRecordFile(const QString &path, QList<Record> &records, QByteArray *raw, DataFolder *data)
{
    QString text;
    if (!readRecordText(path, text, raw, data))
        return false;
    records = parseRecords(text);
    return true;
}

bool readRecordBytes(const QString &path, QByteArray &bytes, DataFolder *data, qint64 maxBytes)
{
    // The folder is told of the outcome under this absolute path, and writeRecordBytes asks under
    // the same form.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A data file is read only inside the program folder.
    const QString source = data ? data->within(absolute) : absolute;
    const QFileInfo info(source);
    QFile file(source);
    // A pipe or a device would block the start for ever: only files are read.
    bool read = !source.isEmpty() && info.isFile() && file.open(QIODevice::ReadOnly);
    // Checked before reading, so that an oversized file is not loaded. A size equal to the limit
    // passes, and a negative limit means none.
    if (read && maxBytes >= 0 && file.size() > maxBytes) {
        noteFileProblem(QStringLiteral("the file is larger than %1 bytes").arg(maxBytes));
        read = false;
    }
    if (read)
        read = readRestOf(file, bytes);
    // A missing, oversized or outside file is reported as failed too.
    if (data)
        read ? data->readDone(absolute) : data->readFailed(absolute);
    // A read that broke off may have left part of the file here.
    if (!read)
        bytes.clear();
    return read;
}

bool readRecordText(const QString &path, QString &text, QByteArray *raw, DataFolder *data)
{
    QByteArray bytes;
    if (!readRecordBytes(path, bytes, data))
        return false;
    text = decodeRecordText(bytes);
    if (raw)
        *raw = bytes;
    return true;
}

namespace {
const QString OutsideTheFolder =
    QStringLiteral("the way to the file leads outside the program folder");
} // namespace

bool writeRecordFile(const DataFolder &data, const QString &path, const QStringList &lines)
{
    // Joined with nothing between, because the lines bring their own CR LF.
    return writeRecordText(data, path, lines.join(QString()));
}

bool writeRecordText(const DataFolder &data, const QString &path, const QString &text,
                     Durable durable)
{
    return writeRecordBytes(data, path, encodeRecordText(text), durable);
}

bool writeRecordBytes(const DataFolder &data, const QString &path, const QByteArray &bytes,
                      Durable durable)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString target = data.within(absolute);
    if (target.isEmpty()) {
        noteFileProblem(OutsideTheFolder);
        return false;
    }
    if (data.isUnread(absolute)) {
        noteFileProblem(QStringLiteral("the file could not be read at the start, and is kept as it is"));
        return false;
    }
    const QFileInfo info(target);
    // A file that already holds these bytes is left alone: a category shown
    // and left unchanged costs no write. No file is as good as an empty one.
    if (bytes.isEmpty() && !info.exists())
        return true;
    // Equal sizes are a cheap first test; the content is read only when they match. If it cannot
    // be opened or read through, the write goes ahead.
    if (info.isFile() && info.size() == bytes.size()) {
        QFile current(target);
        if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes
            && current.error() == QFileDevice::NoError)
            return true;
    }
    return writeFileAtomic(target, bytes, durable);
}

bool appendRecordLine(const DataFolder &data, const QString &target, const QString &line)
{
    const QString path = data.within(QFileInfo(target).absoluteFilePath());
    if (path.isEmpty()) {
        noteFileProblem(OutsideTheFolder);
        return false;
    }
    QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        noteFileProblem(QStringLiteral("it is not a file"));
        return false;
    }
    QByteArray existing;
    if (info.exists()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        existing = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return false;
    }
    // A missing or empty file passes as valid UTF-8 and takes this branch. UTF-8 bytes added after
    // Windows-1252 ones would leave two encodings in one file.
    if (isValidUtf8(existing)) {
        // The usual case: append in place, after ending an unfinished last line.
        QByteArray bytes;
        // Without this, adding "c" to a file ending in "a,b" would make "a,bc".
        if (!existing.isEmpty() && !existing.endsWith('\n'))
            bytes += "\r\n";
        bytes += encodeRecordText(line);
        return appendFile(path, bytes);
    }
    QString text = decodeRecordText(existing);
    if (!text.endsWith(u'\n'))
        text += QStringLiteral("\r\n");
    return writeFileAtomic(path, encodeRecordText(text + line));
}

std::optional<qint16> parseInt16(QStringView field)
{
    bool ok = false;
    // Converted as int first, so that 40000 is refused by the range test and does not wrap to
    // -25536.
    const int value = field.trimmed().toInt(&ok);
    if (!ok || value < -32768 || value > 32767)
        return std::nullopt;
    return qint16(value);
}

std::optional<bool> parseBoolean(QStringView field)
{
    // Blanks around the field and letter case are ignored. Other texts, an empty one included,
    // give nullopt, so an unreadable value is not taken for false.
    const QStringView f = field.trimmed();
    if (f.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0)
        return true;
    if (f.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}
