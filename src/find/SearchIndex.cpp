#include "SearchIndex.h"

#include "core/DataFolder.h"
#include "find/FindText.h"
#include "find/IndexReader.h"
#include "find/IndexTables.h"
#include "find/WordScan.h"
#include "store/CategoryTree.h"
#include "store/Collection.h"
#include "store/DataFolders.h"
#include "store/Notes.h"
#include "store/SearchFile.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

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
            m_texts.remove(key);
            m_pendingLists.remove(key);
            m_pendingReloads.remove(key);
        }
        m_wordScores.clear();
        emit changed();
    });
    // A path is scored from its categories' own texts: a rename changes one
    // text, a move none, and both change the paths below.
    const auto pathsChanged = [this](const QStringList &keys) {
        for (const QString &key : keys)
            m_texts.remove(key);
        m_wordScores.clear();
        emit changed();
    };
    connect(&collection, &Collection::categoriesRenamed, this, pathsChanged);
    connect(&collection, &Collection::searchesChanged, this, &SearchIndex::setSearches);
    // A search note written here or changed outside is read again.
    const auto noteChanged = [this](const QString &path) {
        const QFileInfo note(path);
        if (note.absolutePath() == m_data.file(DataFiles::SearchNotes)) {
            m_pendingNotes.insert(note.fileName());
            emit changed();
        }
    };
    connect(&collection, &Collection::noteWritten, this, noteChanged);
    connect(&collection, &Collection::categoriesMoved, this, pathsChanged);
    // A search file changed outside is read again.
    connect(&collection, &Collection::searchesChangedOutside, this, &SearchIndex::reloadCategory);
    connect(&collection, &Collection::noteChangedOutside, this, noteChanged);
    connect(&m_building, &QFutureWatcher<Tables *>::finished, this, [this] {
        adopt(std::unique_ptr<Tables>(m_building.result()));
    });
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
    // The categories' texts are folded now rather than at the first key.
    for (const SubjectCategory *node : m_tree.nodesInIndexOrder())
        foldedText(*node);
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
    m_pendingNotes.insert(Notes::searchNoteFileName(keywords));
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
        m_tables->setNote(Segment::noteHash(name), note);
    }
    if (!m_pendingLists.isEmpty() || !m_pendingReloads.isEmpty() || !m_pendingNotes.isEmpty())
        m_wordScores.clear();
    m_pendingLists.clear();
    m_pendingReloads.clear();
    m_pendingNotes.clear();
}

void SearchIndex::treeChanged()
{
    m_texts.clear();
    m_wordScores.clear();
    auto &segments = m_tables->segments;
    for (auto it = segments.begin(); it != segments.end();)
        it = m_tree.find(it.key()) ? std::next(it) : segments.erase(it);
    // A tree read anew may bring categories from outside, with their searches.
    if (m_ready) {
        for (const SubjectCategory *node : m_tree.nodesInIndexOrder()) {
            if (!segments.contains(node->key) && !m_pendingLists.contains(node->key))
                m_pendingReloads.insert(node->key);
        }
    }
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

QString SearchIndex::pathOf(const QString &key, int levels) const
{
    const SubjectCategory *node = m_tree.find(key);
    if (!node)
        return {};
    if (!node->parent)
        return node->text;
    std::vector<const SubjectCategory *> up;
    for (; node && node->parent; node = node->parent)
        up.push_back(node);
    std::reverse(up.begin(), up.end());
    const auto shown = [&](size_t i) {
        return levels <= 0 || up.size() <= size_t(levels) || i < size_t(levels) / 2
               || i >= up.size() - (size_t(levels) - size_t(levels) / 2);
    };
    QStringList texts;
    for (size_t i = 0; i < up.size(); ++i) {
        if (shown(i))
            texts << up[i]->text;
        else if (shown(i - 1))
            texts << QStringLiteral("\u2026");
    }
    return texts.join(QStringLiteral(" \u203A "));
}

const QByteArray &SearchIndex::foldedText(const SubjectCategory &node)
{
    auto it = m_texts.find(node.key);
    if (it == m_texts.end())
        it = m_texts.insert(node.key, foldForFind(node.text));
    return *it;
}

std::vector<quint8> SearchIndex::pathScores(const QByteArray &word,
                                            const std::vector<IndexPart> &parts)
{
    // A path's score is the best of its categories' texts (each starts a
    // word of the path), so each category is scored once, however deep.
    QHash<const SubjectCategory *, quint8> known;
    const auto scoreOf = [&](const SubjectCategory *node) {
        std::vector<const SubjectCategory *> up;
        quint8 best = 0;
        for (; node; node = node->parent) {
            // "Top" is a path of its own, never part of another.
            if (!node->parent) {
                if (up.empty())
                    up.push_back(node);
                break;
            }
            const auto it = known.constFind(node);
            if (it != known.cend()) {
                best = *it;
                break;
            }
            up.push_back(node);
        }
        for (auto it = up.rbegin(); it != up.rend(); ++it) {
            best = std::max(best, scoreIn(foldedText(**it), word, 2));
            known.insert(*it, best);
        }
        return best;
    };
    std::vector<quint8> scores;
    scores.reserve(parts.size());
    for (const IndexPart &part : parts)
        scores.push_back(scoreOf(m_tree.find(*part.key)));
    return scores;
}

namespace {
// The words of a find, folded; empty when there is nothing to look for.
QList<QByteArray> wordsOf(const QString &text)
{
    QList<QByteArray> words;
    for (const QString &word : text.simplified().split(u' ', Qt::SkipEmptyParts)) {
        QByteArray folded = foldForFind(word);
        folded.replace(SearchIndex::Segment::Separator, "");
        if (!folded.isEmpty())
            words << folded;
    }
    return words;
}

// A search that has every word, by its number among all.
struct Match
{
    quint32 number;
    quint32 part;
    quint32 score;
};

// The searches every word occurs in, with their total score.
std::vector<Match> matchesOf(const std::vector<SearchIndex::WordScores> &perWord,
                             const std::vector<IndexPart> &parts, size_t count)
{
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
    return matches;
}

const SearchIndex::Segment::Entry &entryOf(const std::vector<IndexPart> &parts, const Match &m)
{
    return parts[m.part].segment->entries[m.number - parts[m.part].first];
}

// The best `shown` first: by score, then by name, then in the order kept.
void rank(std::vector<Match> &matches, size_t shown, const std::vector<IndexPart> &parts)
{
    const auto foldedName = [&](const Match &m) {
        const SearchIndex::Segment::Entry &e = entryOf(parts, m);
        return QByteArrayView(parts[m.part].segment->folded.constData() + e.foldedAt,
                              e.keywordsAt - 1 - e.foldedAt);
    };
    std::partial_sort(matches.begin(), matches.begin() + qsizetype(shown), matches.end(),
                      [&](const Match &a, const Match &b) {
                          if (a.score != b.score)
                              return a.score > b.score;
                          const int byName = foldedName(a).compare(foldedName(b));
                          return byName != 0 ? byName < 0 : a.number < b.number;
                      });
}
} // namespace

FindOutcome SearchIndex::find(const QString &text, int limit)
{
    FindOutcome outcome;
    if (!m_ready)
        return outcome;
    applyPending();
    const QList<QByteArray> words = wordsOf(text);
    if (words.isEmpty())
        return outcome;

    size_t count = 0;
    const std::vector<IndexPart> parts = indexParts(count);
    // Each word's scores are held here: the cache may drop them meanwhile.
    std::vector<WordScores> perWord;
    for (const QByteArray &word : words)
        perWord.push_back(scoresOf(word, parts, count));
    std::vector<Match> matches = matchesOf(perWord, parts, count);
    outcome.total = qsizetype(matches.size());

    const size_t shown = std::min(matches.size(), size_t(std::max(limit, 0)));
    rank(matches, shown, parts);
    // Texts and paths are made for the rows shown only.
    for (size_t i = 0; i < shown; ++i) {
        const IndexPart &part = parts[matches[i].part];
        const Segment::Entry &e = entryOf(parts, matches[i]);
        const char *texts = part.segment->shown.constData() + e.shownAt;
        FoundSearch found;
        found.categoryKey = *part.key;
        found.name = QString::fromUtf8(texts, e.nameBytes);
        found.keywords = QString::fromUtf8(texts + e.nameBytes, e.keywordBytes);
        found.path = pathOf(found.categoryKey, ShownPathLevels);
        found.score = int(matches[i].score);
        outcome.rows << found;
    }
    return outcome;
}

std::vector<IndexPart> SearchIndex::indexParts(size_t &count)
{
    // The segments in one order for the scores of every word.
    std::vector<IndexPart> parts;
    count = 0;
    for (auto it = m_tables->segments.cbegin(); it != m_tables->segments.cend(); ++it) {
        if (it.value().entries.empty())
            continue;
        parts.push_back({&it.key(), &it.value(), count});
        count += it.value().entries.size();
    }
    return parts;
}

SearchIndex::WordScores SearchIndex::scoresOf(const QByteArray &word,
                                              const std::vector<IndexPart> &parts, size_t count)
{
    auto cached = m_wordScores.find(word);
    if (cached != m_wordScores.end())
        return *cached;
    // A word typed on from one looked for already occurs only where that one
    // does: only those searches are looked at.
    const std::vector<quint8> *within = nullptr;
    qsizetype longest = 0;
    for (auto it = m_wordScores.cbegin(); it != m_wordScores.cend(); ++it) {
        if (it.key().size() > longest && word.contains(it.key())) {
            within = it.value().get();
            longest = it.key().size();
        }
    }
    auto made = std::make_shared<const std::vector<quint8>>(
        scoreWord(word, parts, count, pathScores(word, parts), m_tables->notes, within));
    if (m_wordScores.size() > 16)
        m_wordScores.clear();
    m_wordScores.insert(word, made);
    return made;
}
