#include "IndexReader.h"

#include "core/DataFolder.h"
#include "find/FindText.h"
#include "platform/FileOps.h"
#include "store/DataFolders.h"
#include "store/Notes.h"
#include "store/RecordFile.h"
#include "store/SearchFile.h"

#include <QDir>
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

// The searches of a file whose way inside the program folder is known, as
// the store's reader scans them, over the mapped bytes.
SearchIndex::Segment segmentOfFile(const QString &path)
{
    SearchIndex::Segment segment;
    const FileBytes file(path);
    if (!file.ok())
        return segment;
    segment.shown.reserve(file.bytes().size());
    segment.folded.reserve(file.bytes().size());
    QString keywords;
    scanSearchFile(
        file.bytes(),
        [&](const RecordBytes &record) {
            const QByteArrayView words = record.fields.value(1);
            keywords = QString::fromUtf8(words);
            segment.add(record.fields.value(0), words, keywords);
        },
        [&](const RecordView &record) {
            const QString words = record.fields.value(1).toString();
            segment.add(record.fields.value(0).toUtf8(), words.toUtf8(), words);
        });
    segment.squeeze();
    return segment;
}

} // namespace

SearchIndex::Segment segmentOfList(const SearchList &items)
{
    SearchIndex::Segment segment;
    for (qsizetype i = 0; i < items.size(); ++i)
        segment.add(items.nameBytes(i), items.keywordsBytes(i), items.keywords(i));
    segment.squeeze();
    return segment;
}

SearchIndex::Segment segmentOfFile(const DataFolder &data, const QString &key)
{
    return segmentOfFile(data.within(DataFiles::searchFilePath(data.path(), key)));
}

std::optional<QByteArray> noteOfFile(const QString &path)
{
    const std::optional<QString> note = Notes::readNoteFile(path);
    if (!note)
        return std::nullopt;
    return foldForFind(*note);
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
            tables->noteSlots.insert(SearchIndex::Segment::noteHash(it.key()),
                                     qint32(tables->notes.size()));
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
