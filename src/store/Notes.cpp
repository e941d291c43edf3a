/*
 * Turns a search's keyword text or a category key into a note file's path, and reads, writes,
 * clears and moves the one-record files there. A search has two possible names, the one from
 * WebNoteKey and the legacy one. Reading tries the first and falls back on the second, while
 * clearing and moving write and delete under the first name alone, after checking whether a legacy
 * file exists where that matters.
 */
#include "Notes.h"

#include "core/DataFolder.h"
#include "platform/FileOps.h"
#include "store/DataFolders.h"
#include "store/RecordFile.h"
#include "store/TextRules.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

QString Notes::categoryNotePath(const QString &folder, const QString &categoryKey)
{
    return folder + u'/' + DataFiles::SearchCatNotes + u'/' + DataFiles::categoryNotesName(categoryKey);
}

// Cuts, normalizes, then filters: "tea/pot?x=1" is cut to "tea/pot" and filtered to "teapot". A
// plain ASCII text with nothing left, such as "!!!", gives an empty key.
QString Notes::WebNoteKey(const QString &keywords)
{
    QString cut = keywords;
    const qsizetype question = cut.indexOf(u'?');
    if (question >= 0)
        cut.truncate(question);
    // Composed and decomposed forms of the same letter must give one key, or the same keywords
    // could name two files.
    cut = cut.normalized(QString::NormalizationForm_C);
    std::u32string kept;
    bool ascii = true;
    // Goes by code points, so that a letter outside the 16-bit range is judged whole and not as
    // two surrogates.
    for (const char32_t c : cut.toUcs4()) {
        ascii = ascii && c < 0x80;
        if (QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U' ' || c == U'-' || c == U'_')
            kept += c;
    }
    if (kept.empty() && !ascii) {
        const QByteArray hash = QCryptographicHash::hash(cut.toUtf8(), QCryptographicHash::Sha256);
        // The filter above never keeps "~", so a hashed name cannot meet a filtered one.
        return u'~' + QString::fromLatin1(hash.toHex().left(16));
    }
    return QString::fromUcs4(kept.data(), qsizetype(kept.size()));
}

QString Notes::legacyWebNoteKey(const QString &keywords)
{
    QString copy = keywords;
    return SafeFileName(copy);
}

QString Notes::searchNoteFileName(const QString &keywords)
{
    return WebNoteKey(keywords) + QStringLiteral(".dat");
}

QString Notes::searchNotePath(const QString &folder, const QString &keywords)
{
    return folder + u'/' + DataFiles::SearchNotes + u'/' + searchNoteFileName(keywords);
}

QString Notes::legacySearchNoteFileName(const QString &keywords)
{
    return legacyWebNoteKey(keywords) + QStringLiteral(".dat");
}

QString Notes::legacySearchNotePath(const QString &folder, const QString &keywords)
{
    return folder + u'/' + DataFiles::SearchNotes + u'/' + legacySearchNoteFileName(keywords);
}

std::optional<QString> Notes::readSearchNote(DataFolder &data, const QString &keywords)
{
    const QString own = searchNotePath(data.path(), keywords);
    // Existence decides, not a successful read: an own file that is unreadable or empty gives
    // nullopt and still hides the legacy note.
    if (QFileInfo::exists(own))
        return readNote(data, own);
    const QString legacy = legacySearchNotePath(data.path(), keywords);
    return QFileInfo::exists(legacy) ? readNote(data, legacy) : std::nullopt;
}

namespace {
std::optional<QString> readNoteIn(const QString &path, DataFolder *data)
{
    QString text;
    if (!readRecordText(path, text, nullptr, data))
        return std::nullopt;
    std::optional<QString> note;
    // The scan cannot be stopped, so this flag makes it pass over later records. An empty note,
    // stored as two quotes, counts as a blank line there and comes back as nullopt.
    bool first = true;
    scanRecords(QStringView(text), [&](const RecordView &record) {
        if (first && !record.fields.isEmpty())
            note = record.fields.first().toString();
        first = false;
    });
    return note;
}
} // namespace

std::optional<QString> Notes::readNote(DataFolder &data, const QString &path)
{
    return readNoteIn(path, &data);
}

std::optional<QString> Notes::readNoteFile(const QString &path)
{
    return readNoteIn(path, nullptr);
}

bool Notes::writeNote(const DataFolder &data, const QString &path, const QString &text)
{
    return writeRecordFile(data, path, {RecordLine().text(text).toString()});
}

bool Notes::clearSearchNote(const DataFolder &data, const QString &keywords)
{
    const QString own = searchNotePath(data.path(), keywords);
    const QString legacy = legacySearchNotePath(data.path(), keywords);
    if (legacy != own && QFileInfo::exists(legacy))
        // The shared note stays for the others; this search's own empty note hides it.
        return writeNote(data, own, QString());
    return !QFileInfo::exists(own) || QFile::remove(own);
}

bool Notes::moveSearchNote(const DataFolder &data, const QString &oldKeywords,
                           const std::optional<QString> &newKeywords, bool shared)
{
    const QString from = searchNotePath(data.path(), oldKeywords);
    if (!QFileInfo::exists(from)) {
        // A note only under the name earlier versions gave may be another
        // search's too: it stays, and a changed search takes a copy along.
        const QString legacy = legacySearchNotePath(data.path(), oldKeywords);
        if (!newKeywords || legacy == from || !QFileInfo::exists(legacy))
            return true;
        const QString to = searchNotePath(data.path(), *newKeywords);
        // A note already stored for the new keywords wins and is not overwritten by the legacy
        // one.
        return to == legacy || QFileInfo::exists(to) || copyDataFile(data, legacy, to);
    }
    if (newKeywords) {
        const QString to = searchNotePath(data.path(), *newKeywords);
        // The same file under both keyword texts: the note stays where it is.
        if (to == from)
            return true;
        if (!copyDataFile(data, from, to))
            return false;
    }
    // Reached only after the copy succeeded, if one was needed, so a failed copy leaves the old
    // note in place.
    return shared || QFile::remove(from);
}
