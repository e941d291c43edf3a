#pragma once

#include "find/SearchIndex.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <cstring>
#include <optional>
#include <vector>

// What the finder's index holds: the searches of each category as folded
// UTF-8 in one buffer, the notes in slots of their own, and how a word found
// in them scores.

// The searches of one category. For each search, `folded` holds its folded
// name and keyword text, each followed by a separator no typed word holds.
struct SearchIndex::Segment
{
    struct Entry
    {
        quint32 shownAt;      // name, then keyword text, in `shown`
        quint32 nameBytes;
        quint32 keywordBytes;
        quint32 foldedAt;     // folded name in `folded`
        quint32 keywordsAt;   // folded keyword text in `folded`
        qint32 noteSlot = -1; // its note among the index's notes, when it has one
        // A few bits of the hashes of its notes file's names (its own, and
        // the one earlier versions gave), to tell which searches a note
        // written may be for.
        quint16 noteTag;
        quint16 legacyNoteTag;
    };
    QByteArray shown;
    QByteArray folded;
    std::vector<Entry> entries;
    // The whole hashes of the notes' names, kept from add() until the
    // searches have been pointed to their notes.
    std::vector<std::pair<size_t, size_t>> noteHashes;

    // One search, its keyword text also as text for its note's name.
    void add(QByteArrayView name, QByteArrayView keywords, const QString &keywordText);
    // Gives back what the adds reserved beyond what they took.
    void squeeze();
    quint32 endOf(size_t i) const
    {
        return i + 1 < entries.size() ? entries[i + 1].foldedAt : quint32(folded.size());
    }
    // Where the word next occurs in `folded` from `from` up to `end`; `end` when nowhere.
    size_t find(const QByteArray &word, size_t from, size_t end) const
    {
        const void *hit = memmem(folded.constData() + from, end - from, word.constData(),
                                 size_t(word.size()));
        return hit ? size_t(static_cast<const char *>(hit) - folded.constData()) : end;
    }
    // How a word found at `at`, in the name or keyword text of `e`, counts.
    quint8 scoreOf(size_t at, const Entry &e) const;
    static constexpr char Separator = '\x01';
    // Of a notes file's name in its folder.
    static size_t noteHash(const QString &fileName) { return qHash(fileName, size_t(0)); }
    static quint16 tagOf(size_t hash) { return quint16(hash ^ (hash >> 16) ^ (hash >> 32)); }
    // The hashes of the names of a search's notes file: its own, and the one
    // earlier versions gave.
    static std::pair<size_t, size_t> noteHashesOf(const QString &keywordText);
};

struct SearchIndex::Tables
{
    QHash<QString, Segment> segments;
    // The folded notes, each in a slot of its own that searches point to,
    // found by the hash of the notes file's name; a removed note leaves its
    // slot empty.
    std::vector<QByteArray> notes;
    QHash<size_t, qint32> noteSlots;

    // A search's own note, else one under the name earlier versions gave;
    // for a segment just made.
    void pointToNotes(Segment &segment) const;
    // A note written or removed; the searches point to their notes again.
    void setNote(size_t hash, std::optional<QByteArray> folded);
};


// How well a word found at `at` in `text` counts for `field` (0 the name,
// 1 the keywords, 2 the path, 3 the note): at a word start above inside a
// word, then by field.
quint8 scoreAt(const char *text, qsizetype fieldStart, qsizetype at, int field);
// The score of a word start in the name: no find of a word counts more.
constexpr quint8 BestScore = 8;
// The best score of the word in a whole text that is one field.
quint8 scoreIn(const QByteArray &text, const QByteArray &word, int field);
