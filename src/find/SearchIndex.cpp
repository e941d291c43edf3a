#include "SearchIndex.h"

#include "core/DataFolder.h"
#include "find/FindText.h"
#include "platform/TextCodec.h"
#include "store/CategoryTree.h"
#include "store/Collection.h"
#include "store/DataFolders.h"
#include "store/Notes.h"
#include "store/RecordFile.h"
#include "store/SearchFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstring>
#include <thread>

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
        size_t note;          // the hash of its notes file's name
        size_t legacyNote;    // the same for the name earlier versions gave
        qint32 noteSlot = -1; // its note among the index's notes, when it has one
    };
    QByteArray shown;
    QByteArray folded;
    std::vector<Entry> entries;

    void add(QByteArrayView name, QByteArrayView keywords, const QString &keywordText)
    {
        Entry e;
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
        e.note = noteHash(Notes::WebNoteKey(keywordText));
        const bool ascii = std::all_of(keywordText.begin(), keywordText.end(),
                                       [](QChar c) { return c.unicode() < 0x80; });
        e.legacyNote = ascii ? e.note : noteHash(Notes::legacyWebNoteKey(keywordText));
        entries.push_back(e);
    }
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
    static size_t noteHash(const QString &name)
    {
        return qHash(name + QStringLiteral(".dat"), size_t(0));
    }
};

struct SearchIndex::Tables
{
    QHash<QString, Segment> segments;
    // The folded notes, each in a slot of its own that searches point to,
    // found by the hash of the notes file's name; a removed note leaves its
    // slot empty.
    std::vector<QByteArray> notes;
    QHash<size_t, qint32> noteSlots;

    // A search's own note, else one under the name earlier versions gave.
    void pointToNotes(Segment &segment) const
    {
        for (Segment::Entry &e : segment.entries)
            e.noteSlot = noteSlots.value(e.note, noteSlots.value(e.legacyNote, -1));
    }
    // A note written or removed; the searches point to their notes again.
    void setNote(size_t hash, std::optional<QByteArray> folded)
    {
        auto slot = noteSlots.constFind(hash);
        if (!folded) {
            if (slot != noteSlots.cend())
                notes[size_t(*slot)].clear();
            noteSlots.remove(hash);
        } else if (slot != noteSlots.cend()) {
            notes[size_t(*slot)] = std::move(*folded);
        } else {
            noteSlots.insert(hash, qint32(notes.size()));
            notes.push_back(std::move(*folded));
        }
        for (Segment &segment : segments)
            pointToNotes(segment);
    }
};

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

// A note's folded text, from a notes file whose way is known.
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

// How well a word found at `at` in `text` counts for `field` (0 the name,
// 1 the keywords, 2 the path, 3 the note): at a word start above inside a
// word, then by field.
quint8 scoreAt(const char *text, qsizetype fieldStart, qsizetype at, int field)
{
    const auto isWordChar = [](char c) {
        const uchar u = uchar(c);
        return u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z');
    };
    const bool wordStart = at == fieldStart || !isWordChar(text[at - 1]);
    return quint8((wordStart ? 4 : 0) + (4 - field));
}

constexpr quint8 BestScore = 8;

// The best score of the word in a whole text that is one field.
quint8 scoreIn(const QByteArray &text, const QByteArray &word, int field)
{
    quint8 best = 0;
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1))
        best = std::max(best, scoreAt(text.constData(), 0, at, field));
    return best;
}

} // namespace

quint8 SearchIndex::Segment::scoreOf(size_t at, const Entry &e) const
{
    const bool inName = at < e.keywordsAt;
    return scoreAt(folded.constData(), inName ? e.foldedAt : e.keywordsAt, qsizetype(at),
                   inName ? 0 : 1);
}

SearchIndex::SearchIndex(const Collection &collection, QObject *parent)
    : QObject(parent), m_data(collection.data()), m_tree(collection.tree()),
      m_tables(std::make_unique<Tables>())
{
    // Each change of the collection comes once, as a batch.
    connect(&collection, &Collection::reloaded, this, &SearchIndex::treeChanged);
    connect(&collection, &Collection::categoriesAdded, this, [this](const QStringList &keys) {
        for (const QString &key : keys) {
            m_pendingLists.remove(key);
            m_pendingReloads.insert(key);
        }
        emit changed();
    });
    connect(&collection, &Collection::categoriesRemoved, this, [this](const QStringList &keys) {
        for (const QString &key : keys) {
            m_tables->segments.remove(key);
            m_paths.remove(key);
            m_pendingLists.remove(key);
            m_pendingReloads.remove(key);
        }
        m_wordScores.clear();
        emit changed();
    });
    const auto pathsChanged = [this](const QStringList &keys) {
        for (const QString &key : keys)
            forgetPathsBelow(key);
        m_wordScores.clear();
        emit changed();
    };
    connect(&collection, &Collection::categoriesRenamed, this, pathsChanged);
    connect(&collection, &Collection::searchesChanged, this, &SearchIndex::setSearches);
    connect(&collection, &Collection::noteWritten, this, [this](const QString &path) {
        const QFileInfo note(path);
        if (note.absolutePath() == m_data.file(DataFiles::SearchNotes)) {
            m_pendingNotes.insert(note.fileName());
            emit changed();
        }
    });
    connect(&collection, &Collection::categoriesMoved, this, pathsChanged);
    connect(&m_building, &QFutureWatcher<Tables *>::finished, this, [this] {
        adopt(std::unique_ptr<Tables>(m_building.result()));
    });
}

void SearchIndex::forgetPathsBelow(const QString &key)
{
    std::vector<const SubjectCategory *> pending{m_tree.find(key)};
    while (!pending.empty()) {
        const SubjectCategory *node = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        m_paths.remove(node->key);
        for (const auto &child : node->children)
            pending.push_back(child.get());
    }
}

SearchIndex::~SearchIndex()
{
    // A build not yet taken over is waited for and dropped.
    if (m_buildPending) {
        m_building.waitForFinished();
        delete m_building.result();
    }
}

namespace {
QStringList keysOf(const CategoryTree &tree)
{
    QStringList keys;
    keys.reserve(qsizetype(tree.nodesInIndexOrder().size()));
    for (const SubjectCategory *node : tree.nodesInIndexOrder())
        keys << node->key;
    return keys;
}
} // namespace

void SearchIndex::buildInBackground()
{
    if (m_buildPending)
        return;
    m_buildPending = true;
    m_ready = false;
    const DataFolder &data = m_data;
    m_building.setFuture(QtConcurrent::run(readTables, std::cref(data), keysOf(m_tree)));
}

void SearchIndex::build()
{
    adopt(std::unique_ptr<Tables>(readTables(m_data, keysOf(m_tree))));
}

void SearchIndex::adopt(std::unique_ptr<Tables> tables)
{
    m_buildPending = false;
    m_tables = std::move(tables);
    m_ready = true;
    // Categories deleted while it was read.
    treeChanged();
    applyPending();
    // The paths are folded now rather than at the first key.
    for (auto it = m_tables->segments.cbegin(); it != m_tables->segments.cend(); ++it)
        foldedPath(it.key());
    emit ready();
}

void SearchIndex::setSearches(const QString &key, const SearchList &items)
{
    // The list of another category is no longer on show and was written back
    // to its file: that is read again, rather than its searches kept here.
    for (auto it = m_pendingLists.begin(); it != m_pendingLists.end();) {
        if (it.key() == key) {
            ++it;
            continue;
        }
        m_pendingReloads.insert(it.key());
        it = m_pendingLists.erase(it);
    }
    m_pendingLists.insert(key, items);
    m_pendingReloads.remove(key);
    emit changed();
}

void SearchIndex::reloadCategory(const QString &key)
{
    m_pendingLists.remove(key);
    m_pendingReloads.insert(key);
    emit changed();
}

void SearchIndex::reloadNote(const QString &keywords)
{
    m_pendingNotes.insert(Notes::WebNoteKey(keywords) + QStringLiteral(".dat"));
    emit changed();
}

void SearchIndex::applyPending()
{
    if (!m_ready)
        return;
    const auto keep = [this](const QString &key, Segment segment) {
        m_tables->pointToNotes(segment);
        m_tables->segments.insert(key, std::move(segment));
    };
    for (auto it = m_pendingLists.cbegin(); it != m_pendingLists.cend(); ++it) {
        if (m_tree.find(it.key()))
            keep(it.key(), segmentOfList(it.value()));
    }
    for (const QString &key : std::as_const(m_pendingReloads)) {
        if (m_tree.find(key))
            keep(key, segmentOfFile(m_data, key));
    }
    for (const QString &name : std::as_const(m_pendingNotes)) {
        const std::optional<QByteArray> note =
            noteOfFile(m_data.within(m_data.file(DataFiles::SearchNotes + u'/' + name)));
        m_tables->setNote(qHash(name, size_t(0)), note);
    }
    if (!m_pendingLists.isEmpty() || !m_pendingReloads.isEmpty() || !m_pendingNotes.isEmpty())
        m_wordScores.clear();
    m_pendingLists.clear();
    m_pendingReloads.clear();
    m_pendingNotes.clear();
}

void SearchIndex::treeChanged()
{
    m_paths.clear();
    m_wordScores.clear();
    auto &segments = m_tables->segments;
    for (auto it = segments.begin(); it != segments.end();)
        it = m_tree.find(it.key()) ? std::next(it) : segments.erase(it);
    emit changed();
}

std::optional<qsizetype> SearchIndex::searchCount(const QString &key) const
{
    if (!m_ready)
        return std::nullopt;
    const auto pending = m_pendingLists.constFind(key);
    if (pending != m_pendingLists.cend())
        return pending->size();
    if (m_pendingReloads.contains(key))
        return std::nullopt;
    const auto segment = m_tables->segments.constFind(key);
    return segment == m_tables->segments.cend() ? 0 : qsizetype(segment->entries.size());
}

QString SearchIndex::pathOf(const QString &key) const
{
    const SubjectCategory *node = m_tree.find(key);
    if (!node)
        return {};
    if (!node->parent)
        return node->text;
    QStringList texts;
    for (; node && node->parent; node = node->parent)
        texts.prepend(node->text);
    return texts.join(QStringLiteral(" \u203A "));
}

const QByteArray &SearchIndex::foldedPath(const QString &key)
{
    auto it = m_paths.find(key);
    if (it == m_paths.end())
        it = m_paths.insert(key, foldForFind(pathOf(key)));
    return *it;
}

FindOutcome SearchIndex::find(const QString &text, int limit)
{
    FindOutcome outcome;
    if (!m_ready)
        return outcome;
    applyPending();
    QList<QByteArray> words;
    for (const QString &word : text.simplified().split(u' ', Qt::SkipEmptyParts)) {
        QByteArray folded = foldForFind(word);
        folded.replace(Segment::Separator, "");
        if (!folded.isEmpty())
            words << folded;
    }
    if (words.isEmpty())
        return outcome;

    // The segments in one order for the scores of every word.
    struct Part
    {
        const QString *key;
        const Segment *segment;
        size_t first; // number of its first search
    };
    std::vector<Part> parts;
    size_t count = 0;
    for (auto it = m_tables->segments.cbegin(); it != m_tables->segments.cend(); ++it) {
        if (it.value().entries.empty())
            continue;
        parts.push_back({&it.key(), &it.value(), count});
        count += it.value().entries.size();
    }

    using Scores = std::shared_ptr<const std::vector<quint8>>;
    const auto scoresOf = [&](const QByteArray &word) -> Scores {
        auto cached = m_wordScores.find(word);
        if (cached != m_wordScores.end())
            return *cached;
        auto made = std::make_shared<std::vector<quint8>>(count, 0);
        std::vector<quint8> &scores = *made;
        // A word typed on from one looked for already occurs only where that
        // one does: only those searches are looked at.
        const std::vector<quint8> *within = nullptr;
        qsizetype longest = 0;
        for (auto it = m_wordScores.cbegin(); it != m_wordScores.cend(); ++it) {
            if (it.key().size() > longest && word.contains(it.key())) {
                within = it.value().get();
                longest = it.key().size();
            }
        }
        const std::vector<QByteArray> &noteTexts = m_tables->notes;
        std::vector<quint8> notes(noteTexts.size(), 0);
        bool inSomeNote = false;
        for (size_t slot = 0; slot < noteTexts.size(); ++slot) {
            notes[slot] = scoreIn(noteTexts[slot], word, 3);
            inSomeNote = inSomeNote || notes[slot];
        }
        // The best a word does in one search: a word start in the name ends the look.
        const auto best = [&](const Segment &seg, size_t i, quint8 &out) {
            const size_t end = seg.endOf(i);
            for (size_t at = seg.find(word, seg.entries[i].foldedAt, end); at < end;
                 at = seg.find(word, at + 1, end)) {
                out = std::max(out, seg.scoreOf(at, seg.entries[i]));
                if (out == BestScore)
                    return;
            }
        };
        // Every path made first: a path made later would move those taken.
        for (const Part &part : parts)
            foldedPath(*part.key);
        std::vector<const QByteArray *> paths;
        paths.reserve(parts.size());
        for (const Part &part : parts)
            paths.push_back(&foldedPath(*part.key));
        const auto scan = [&](size_t firstPart, size_t endPart) {
            for (size_t p = firstPart; p < endPart; ++p) {
                const Part &part = parts[p];
                const Segment &seg = *part.segment;
                const quint8 path = scoreIn(*paths[p], word, 2);
                quint8 *out = scores.data() + part.first;
                if (path)
                    std::fill(out, out + seg.entries.size(), path);
                if (inSomeNote) {
                    for (size_t i = 0; i < seg.entries.size(); ++i) {
                        if (const qint32 slot = seg.entries[i].noteSlot; slot >= 0)
                            out[i] = std::max(out[i], notes[size_t(slot)]);
                    }
                }
                if (within) {
                    const quint8 *was = within->data() + part.first;
                    for (size_t i = 0; i < seg.entries.size(); ++i) {
                        if (was[i])
                            best(seg, i, out[i]);
                    }
                    continue;
                }
                // The whole segment at once, each find mapped to its search.
                const size_t size = size_t(seg.folded.size());
                size_t entry = 0;
                for (size_t at = seg.find(word, 0, size); at < size;) {
                    while (entry + 1 < seg.entries.size() && seg.entries[entry + 1].foldedAt <= at)
                        ++entry;
                    const quint8 s = seg.scoreOf(at, seg.entries[entry]);
                    out[entry] = std::max(out[entry], s);
                    const size_t from = s == BestScore ? seg.endOf(entry) : at + 1;
                    at = from < size ? seg.find(word, from, size) : size;
                }
            }
        };
        // A large index is shared out between two threads, each with half the
        // searches; they write to parts of the scores of their own.
        constexpr size_t Shared = 20000;
        size_t half = 0;
        while (half < parts.size() && parts[half].first < count / 2)
            ++half;
        if (count < Shared || std::thread::hardware_concurrency() < 2) {
            scan(0, parts.size());
        } else {
            std::thread helper(scan, half, parts.size());
            scan(0, half);
            helper.join();
        }
        if (m_wordScores.size() > 16)
            m_wordScores.clear();
        m_wordScores.insert(word, made);
        return made;
    };

    // Each word's scores are held here: the cache may drop them meanwhile.
    std::vector<Scores> perWord;
    for (const QByteArray &word : std::as_const(words))
        perWord.push_back(scoresOf(word));

    struct Match
    {
        quint32 number;
        quint32 part;
        quint32 score;
    };
    std::vector<Match> matches;
    matches.reserve(count);
    for (quint32 p = 0; p < quint32(parts.size()); ++p) {
        const size_t first = parts[p].first;
        const size_t end = first + parts[p].segment->entries.size();
        for (size_t n = first; n < end; ++n) {
            quint32 total = 0;
            bool all = true;
            for (const auto &scores : perWord) {
                const quint8 s = (*scores)[n];
                all = all && s;
                total += s;
            }
            if (all)
                matches.push_back({quint32(n), p, total});
        }
    }
    outcome.total = qsizetype(matches.size());

    const auto entryOf = [&](const Match &m) -> const Segment::Entry & {
        return parts[m.part].segment->entries[m.number - parts[m.part].first];
    };
    const auto foldedName = [&](const Match &m) {
        const Segment::Entry &e = entryOf(m);
        return QByteArrayView(parts[m.part].segment->folded.constData() + e.foldedAt,
                              e.keywordsAt - 1 - e.foldedAt);
    };
    const size_t shown = std::min(matches.size(), size_t(std::max(limit, 0)));
    std::partial_sort(matches.begin(), matches.begin() + qsizetype(shown), matches.end(),
                      [&](const Match &a, const Match &b) {
                          if (a.score != b.score)
                              return a.score > b.score;
                          const int byName = foldedName(a).compare(foldedName(b));
                          return byName != 0 ? byName < 0 : a.number < b.number;
                      });
    for (size_t i = 0; i < shown; ++i) {
        const Part &part = parts[matches[i].part];
        const Segment::Entry &e = entryOf(matches[i]);
        const char *texts = part.segment->shown.constData() + e.shownAt;
        FoundSearch found;
        found.categoryKey = *part.key;
        found.name = QString::fromUtf8(texts, e.nameBytes);
        found.keywords = QString::fromUtf8(texts + e.nameBytes, e.keywordBytes);
        found.path = pathOf(found.categoryKey);
        found.score = int(matches[i].score);
        outcome.rows << found;
    }
    return outcome;
}
