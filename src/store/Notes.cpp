#include "Notes.h"

#include "core/DataFolder.h"
#include "platform/FileOps.h"
#include "store/DataFolders.h"
#include "store/RecordFile.h"
#include "store/TextRules.h"

#include <QFile>
#include <QFileInfo>

QString Notes::categoryNotePath(const QString &folder, const QString &categoryKey)
{
    return folder + u'/' + DataFiles::SearchCatNotes + u'/' + DataFiles::categoryNotesName(categoryKey);
}

QString Notes::WebNoteKey(const QString &keywords)
{
    QString copy = keywords;
    return SafeFileName(copy);
}

QString Notes::searchNotePath(const QString &folder, const QString &keywords)
{
    return folder + u'/' + DataFiles::SearchNotes + u'/' + WebNoteKey(keywords) + QStringLiteral(".dat");
}

std::optional<QString> Notes::readNote(DataFolder &data, const QString &path)
{
    QList<Record> records;
    if (!readRecordFile(path, records, nullptr, &data) || records.isEmpty() || records.first().fields.isEmpty())
        return std::nullopt;
    return records.first().fields.first();
}

bool Notes::writeNote(const DataFolder &data, const QString &path, const QString &text)
{
    return writeRecordFile(data, path, {RecordLine().text(text).toString()});
}

bool Notes::moveSearchNote(const DataFolder &data, const QString &oldKeywords,
                           const std::optional<QString> &newKeywords)
{
    const QString from = searchNotePath(data.path(), oldKeywords);
    if (!QFileInfo::exists(from))
        return true;
    if (newKeywords) {
        const QString to = searchNotePath(data.path(), *newKeywords);
        // The same file under both keyword texts: the note stays where it is.
        if (to == from)
            return true;
        if (!copyDataFile(data, from, to))
            return false;
    }
    return QFile::remove(from);
}
