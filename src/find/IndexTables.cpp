/*
 * Builds and updates the tables a find runs over, and scores its hits. Each segment packs its
 * searches' texts into two byte arrays, one as shown and one folded, and its entries hold offsets
 * into both. Notes lie in numbered slots found by a hash of their file name. After a segment is
 * filled, pointToNotes links its entries to those slots, and setNote keeps the links right when a
 * note changes.
 */
#include "IndexTables.h"

#include "find/FindText.h"
#include "store/Notes.h"

#include <algorithm>

void SearchIndex::Segment::add(QByteArrayView name, QByteArrayView keywords,
                               const QString &keywordText)
{
    Entry e;
    // Each offset is taken just before its text is appended. The folded text needs offsets of its
    // own, as folding changes lengths: "Café" takes 5 bytes shown and 4 folded.
    e.shownAt = quint32(shown.size());
    e.nameBytes = quint32(name.size());
    e.keywordBytes = quint32(keywords.size());
    shown += name;
    shown += keywords;
    e.foldedAt = quint32(folded.size());
    appendFolded(folded, name);
    folded += Separator;
    e.keywordsAt = quint32(folded.size());
    appendFolded(folded, keywords);
    folded += Separator;
    const auto hashes = noteHashesOf(keywordText);
    e.noteTag = tagOf(hashes.first);
    e.legacyNoteTag = tagOf(hashes.second);
    noteHashes.push_back(hashes);
    entries.push_back(e);
}

void SearchIndex::Segment::squeeze()
{
    shown.squeeze();
    folded.squeeze();
    entries.shrink_to_fit();
}

std::pair<size_t, size_t> SearchIndex::Segment::noteHashesOf(const QString &keywordText)
{
    const size_t own = noteHash(Notes::searchNoteFileName(keywordText));
    const bool ascii = std::all_of(keywordText.begin(), keywordText.end(),
                                   [](QChar c) { return c.unicode() < 0x80; });
    // For ASCII keywords the one hash serves as both.
    return {own, ascii ? own : noteHash(Notes::legacySearchNoteFileName(keywordText))};
}

quint8 SearchIndex::Segment::scoreOf(size_t at, const Entry &e) const
{
    const bool inName = at < e.keywordsAt;
    return scoreAt(folded.constData(), inName ? e.foldedAt : e.keywordsAt, qsizetype(at),
                   inName ? 0 : 1);
}

void SearchIndex::Tables::pointToNotes(Segment &segment) const
{
    // The search's own note name wins over the legacy one, and -1 means no note. The hashes are
    // freed afterwards, so a second call changes nothing.
    for (size_t i = 0; i < segment.entries.size() && i < segment.noteHashes.size(); ++i) {
        const auto [own, legacy] = segment.noteHashes[i];
        segment.entries[i].noteSlot = noteSlots.value(own, noteSlots.value(legacy, -1));
    }
    segment.noteHashes = {};
}

void SearchIndex::Tables::setNote(size_t hash, std::optional<QByteArray> folded)
{
    auto slot = noteSlots.constFind(hash);
    if (!folded) {
        // The slot is emptied but stays in place, because erasing it would shift the numbers other
        // entries hold.
        if (slot != noteSlots.cend())
            notes[size_t(*slot)].clear();
        noteSlots.remove(hash);
    } else if (slot != noteSlots.cend()) {
        notes[size_t(*slot)] = std::move(*folded);
    } else {
        noteSlots.insert(hash, qint32(notes.size()));
        notes.push_back(std::move(*folded));
    }
    // Only searches whose names' tags match can be this note's; their
    // whole hashes are made again from their keyword texts.
    const quint16 tag = Segment::tagOf(hash);
    for (Segment &segment : segments) {
        for (Segment::Entry &e : segment.entries) {
            if (e.noteTag != tag && e.legacyNoteTag != tag)
                continue;
            const auto [own, legacy] = Segment::noteHashesOf(QString::fromUtf8(
                segment.shown.constData() + e.shownAt + e.nameBytes, e.keywordBytes));
            // Looking up both names again lets a search fall back to its legacy note when its own
            // is removed.
            if (own == hash || legacy == hash)
                e.noteSlot = noteSlots.value(own, noteSlots.value(legacy, -1));
        }
    }
}

quint8 scoreAt(const char *text, qsizetype fieldStart, qsizetype at, int field)
{
    const auto isWordChar = [](char c) {
        const uchar u = uchar(c);
        return u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z');
    };
    const bool wordStart = at == fieldStart || !isWordChar(text[at - 1]);
    // A word start outweighs the field: in field 1 it gives 4 + 3 = 7, while a hit inside a word
    // in field 0 gives 4.
    return quint8((wordStart ? 4 : 0) + (4 - field));
}

quint8 scoreIn(const QByteArray &text, const QByteArray &word, int field)
{
    quint8 best = 0;
    // Stepping by one byte also tries overlapping hits; 0 means the word is absent.
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1))
        best = std::max(best, scoreAt(text.constData(), 0, at, field));
    return best;
}
