#include "IndexReader.h"

#include "core/DataFolder.h"
#include "find/FindText.h"
#include "platform/TextCodec.h"
#include "store/DataFolders.h"
#include "store/RecordFile.h"
#include "store/SearchFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The files of a data folder that the index reads, by name: each file itself,
// or the target of a link that stays inside the program folder. Checking the
// folder once spares a check of the way for each of thousands of files.
QHash<QString, QString> filesOf(const DataFolder &data, const QString &folder)
{
    QHash<QString, QString> files;
    if (!data.isOwnFolder(folder))
        return files;
    const QDir dir(folder);
    const QStringList plain = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    files.reserve(plain.size());
    for (const QString &name : plain)
        files.insert(name, dir.filePath(name));
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!files.contains(name) && QFileInfo(dir.filePath(name)).isSymLink()) {
            const QString target = data.within(dir.filePath(name));
            if (!target.isEmpty())
                files.insert(name, target);
        }
    }
    return files;
}

// The searches of a file whose way inside the program folder is known.
SearchIndex::Segment segmentOfFile(const QString &path)
{
    SearchIndex::Segment segment;
    QFile file(path);
    // A pipe or a device would block for ever: only files are read.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return segment;
    // Mapped rather than read: a large file costs no fresh memory of its own.
    const qint64 size = file.size();
    QByteArray read;
    QByteArrayView bytes;
    if (uchar *mapped = size > 0 ? file.map(0, size) : nullptr)
        bytes = QByteArrayView(reinterpret_cast<const char *>(mapped), size);
    else
        bytes = read = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    segment.shown.reserve(bytes.size());
    segment.folded.reserve(bytes.size());
    bool utf8 = true;
    QString keywords;
    scanRecords(bytes, [&](const RecordBytes &record) {
        const QByteArrayView name = record.fields.value(0);
        const QByteArrayView words = record.fields.value(1);
        utf8 = utf8 && name.isValidUtf8() && words.isValidUtf8();
        if (!utf8)
            return;
        keywords = QString::fromUtf8(words);
        segment.add(name, words, keywords);
    });
    if (utf8)
        return segment;
    // An older Windows-1252 line: the whole file as the list reads it.
    segment = SearchIndex::Segment();
    const QString text = decodeRecordText(bytes.toByteArray());
    scanRecords(QStringView(text), [&](const RecordView &record) {
        const QString words = record.fields.value(1).toString();
        segment.add(record.fields.value(0).toUtf8(), words.toUtf8(), words);
    });
    return segment;
}

} // namespace

SearchIndex::Segment segmentOfList(const SearchList &items)
{
    SearchIndex::Segment segment;
    for (const SearchItem &item : items)
        segment.add(item.name.toUtf8(), item.keywords.toUtf8(), item.keywords);
    return segment;
}

SearchIndex::Segment segmentOfFile(const DataFolder &data, const QString &key)
{
    return segmentOfFile(data.within(DataFiles::searchFilePath(data.path(), key)));
}

std::optional<QByteArray> noteOfFile(const QString &path)
{
    QString text;
    if (path.isEmpty() || !readRecordText(path, text))
        return std::nullopt;
    std::optional<QByteArray> note;
    scanRecords(QStringView(text), [&](const RecordView &record) {
        if (!note && !record.fields.isEmpty())
            note = foldForFind(record.fields.first());
    });
    return note;
}

SearchIndex::Tables *readTables(const DataFolder &data, const QStringList &keys)
{
    auto *tables = new SearchIndex::Tables;
    // The notes first, for the searches to point to.
    const QHash<QString, QString> notes = filesOf(data, data.file(DataFiles::SearchNotes));
    tables->notes.reserve(size_t(notes.size()));
    tables->noteSlots.reserve(notes.size());
    for (auto it = notes.cbegin(); it != notes.cend(); ++it) {
        if (std::optional<QByteArray> note = noteOfFile(it.value())) {
            tables->noteSlots.insert(qHash(it.key(), size_t(0)), qint32(tables->notes.size()));
            tables->notes.push_back(std::move(*note));
        }
    }
    tables->segments.reserve(keys.size());
    const QHash<QString, QString> searchFiles = filesOf(data, data.file(DataFiles::SearchFiles));
    for (const QString &key : keys) {
        const auto file = searchFiles.constFind(key + QStringLiteral(".dat"));
        if (file == searchFiles.cend())
            continue;
        SearchIndex::Segment segment = segmentOfFile(*file);
        tables->pointToNotes(segment);
        if (!segment.entries.empty())
            tables->segments.insert(key, std::move(segment));
    }
    return tables;
}
