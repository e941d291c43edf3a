/*
 * Keeps the finder's tables in step with the collection and answers typed finds from them. Most
 * reported changes are only queued as category keys, lists or note file names; prepareScan()
 * applies them before the next find, rebuilds the parts and picks up what earlier words already
 * told. runFindScan() then does the scoring, on this thread or another, and outcomeOf() turns the
 * best matches into rows and keeps the word scores for the next key. A scan holds plain pointers
 * into m_tables, so stopFinding() has to come before its segments or notes change.
 */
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

// The data folder and the tree are held by reference and have to outlive the index. The tables
// start empty rather than null, so the handlers below can use them before the first build.
SearchIndex::SearchIndex(const Collection &collection, QObject *parent)
    : QObject(parent), m_data(collection.data()), m_tree(collection.tree()),
      m_tables(std::make_unique<Tables>())
{
    // Each change of the collection comes once, as a batch.
    connect(&collection, &Collection::reloaded, this, &SearchIndex::treeChanged);
    // Only queued here: applyPending() reads the files at the next find. A list still waiting
    // under the same key gives way to the file.
    connect(&collection, &Collection::categoriesAdded, this, [this](const QStringList &keys) {
        for (const QString &key : keys) {
            m_pendingLists.remove(key);
            m_pendingReloads.insert(key);
        }
        emit changed();
    });
    // The segments go at once, not at the next find, so running finds are ended first: they read
    // through pointers into this hash.
    connect(&collection, &Collection::categoriesRemoved, this, [this](const QStringList &keys) {
        stopFinding();
        for (const QString &key : keys) {
            m_tables->segments.remove(key);
            m_texts.remove(key);
            m_pendingLists.remove(key);
            m_pendingReloads.remove(key);
        }
        forgetParts();
        emit changed();
    });
    // A path is scored from its categories' own texts: a rename changes one
    // text, a move none, and both change the paths below.
    const auto pathsChanged = [this](const QStringList &keys) {
        // foldedText() folds a dropped text again when makeParts() next needs it.
        for (const QString &key : keys)
            m_texts.remove(key);
        forgetParts();
        emit changed();
    };
    connect(&collection, &Collection::categoriesRenamed, this, pathsChanged);
    connect(&collection, &Collection::searchesChanged, this, &SearchIndex::setSearches);
    // A search note written here or changed outside is read again.
    const auto noteChanged = [this](const QString &path) {
        // Notes outside the search notes folder are ignored. The file name alone is queued, as
        // applyPending() builds the path from it and setNote() finds the slot by its hash.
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
    connect(&m_finding, &QFutureWatcherBase::finished, this, [this] {
        // Only the last find asked for is answered.
        const std::shared_ptr<const FindScanResult> result = m_finding.result();
        // stopFinding() clears m_scan and a newer find replaces it, so a result that passes this
        // test belongs to tables that have not changed since its scan began.
        if (!m_scan || result->scan != m_scan.get())
            return;
        // Taken out before found() is emitted, so that a slot which starts another find from there
        // does not have its new m_scan cleared afterwards.
        const std::shared_ptr<FindScan> scan = std::exchange(m_scan, nullptr);
        if (!result->stopped)
            emit found(m_scanText, outcomeOf(*scan, *result));
    });
    connect(&m_building, &QFutureWatcher<Tables *>::finished, this, [this] {
        adopt(std::unique_ptr<Tables>(m_building.result()));
    });
}

SearchIndex::~SearchIndex()
{
    // The threads of a find read m_tables, so they have to end before the members are destroyed.
    stopFinding();
    // A build not yet taken over is waited for and dropped.
    if (m_buildPending) {
        m_building.waitForFinished();
        // The future carries a plain pointer that adopt() would have taken over. adopt() clears
        // m_buildPending, so tables already taken over are not deleted here a second time.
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
    // A second call during a build changes nothing: the result on its way is used for both.
    if (m_buildPending)
        return;
    m_buildPending = true;
    m_ready = false;
    const DataFolder &data = m_data;
    // The keys are collected here, on the calling thread, so the reading thread never walks the
    // tree. std::cref is needed because QtConcurrent::run copies its arguments; the folder has to
    // live until the build ends.
    m_building.setFuture(QtConcurrent::run(readTables, std::cref(data), keysOf(m_tree)));
}

void SearchIndex::build()
{
    adopt(std::unique_ptr<Tables>(readTables(m_data, keysOf(m_tree))));
}

// Puts freshly read tables in place of the old ones and brings them up to date. Finds are stopped
// before the swap, as it destroys the segments they read, and changes queued during the build are
// applied before ready() is emitted.
void SearchIndex::adopt(std::unique_ptr<Tables> tables)
{
    m_buildPending = false;
    stopFinding();
    m_tables = std::move(tables);
    // Set before the two calls below: treeChanged() queues categories without a segment only when
    // ready, and applyPending() does nothing until then.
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
    // A key waits either as a list or as a reload, never as both, so the order of the loops in
    // applyPending() does not decide which one wins.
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

// Brings the tables up to date with everything queued. Before the first build is adopted it
// returns with the queues untouched, so those changes are applied over what was read.
void SearchIndex::applyPending()
{
    if (!m_ready)
        return;
    // Changes are applied between finds, never under one.
    if (hasPending())
        stopFinding();
    // A new segment is pointed to its notes before it replaces the old one under the key, since
    // its entries start with no note slot.
    const auto keep = [this](const QString &key, Segment segment) {
        m_tables->pointToNotes(segment);
        m_tables->segments.insert(key, std::move(segment));
    };
    for (auto it = m_pendingLists.cbegin(); it != m_pendingLists.cend(); ++it) {
        // A category may have left the tree since its change was queued; adding its segment would
        // bring back searches that no longer have a category.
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
        // Done after the new segments are in, because setNote() points the searches to their notes
        // again.
        m_tables->setNote(Segment::noteHash(name), note);
    }
    // Inserting may move or replace the segments that m_parts points to, so the parts cannot be
    // kept.
    if (!m_pendingLists.isEmpty() || !m_pendingReloads.isEmpty() || !m_pendingNotes.isEmpty())
        forgetParts();
    m_pendingLists.clear();
    m_pendingReloads.clear();
    m_pendingNotes.clear();
}

void SearchIndex::treeChanged()
{
    stopFinding();
    m_texts.clear();
    forgetParts();
    auto &segments = m_tables->segments;
    for (auto it = segments.begin(); it != segments.end();)
        it = m_tree.find(it.key()) ? std::next(it) : segments.erase(it);
    // A tree read anew may bring categories from outside, with their searches.
    if (m_ready) {
        // A category whose list is already waiting is left out, as that list is newer than its
        // file.
        for (const SubjectCategory *node : m_tree.nodesInIndexOrder()) {
            if (!segments.contains(node->key) && !m_pendingLists.contains(node->key))
                m_pendingReloads.insert(node->key);
        }
    }
    emit changed();
}

// Answers from the newest source without applying anything: a waiting list gives its own size,
// while a category waiting to be read from its file has no known count yet. A category without a
// segment counts as 0.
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
    // With 6 levels and 8 categories, the first 3 (0 to 2) and the last 3 (5 to 7) are shown. An
    // odd number gives the extra place to the end of the path.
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

// Folds a category's text on first use. The reference points into m_texts and holds only until
// that hash next changes, so callers copy the text before asking for another.
const QByteArray &SearchIndex::foldedText(const SubjectCategory &node)
{
    auto it = m_texts.find(node.key);
    if (it == m_texts.end())
        it = m_texts.insert(node.key, foldForFind(node.text));
    return *it;
}

// The word scores go together with the parts because they are indexed by a search's number, which
// follows from the order and sizes of the parts.
void SearchIndex::forgetParts()
{
    m_partsMade = false;
    m_wordScores.clear();
}

// Numbers all searches in one run across the segments: parts of 3 and 5 searches start at 0 and 3,
// and m_count ends at 8. Empty segments get no part.
void SearchIndex::makeParts()
{
    if (m_partsMade)
        return;
    m_parts.clear();
    m_pathRows.clear();
    m_partRows.clear();
    m_count = 0;
    QHash<const SubjectCategory *, qint32> rows;
    rows.reserve(m_tables->segments.size());
    // The row of a category's path; its parents' rows come before it.
    const auto rowOf = [&](const SubjectCategory *node) {
        std::vector<const SubjectCategory *> up;
        qint32 row = -1;
        for (; node; node = node->parent) {
            // "Top" is a path of its own, never part of another.
            if (!node->parent) {
                if (up.empty())
                    up.push_back(node);
                break;
            }
            // Climbing stops at the first ancestor that already has a row, so categories sharing
            // parents share their rows too.
            const auto known = rows.constFind(node);
            if (known != rows.cend()) {
                row = *known;
                break;
            }
            up.push_back(node);
        }
        // Walked from the topmost category down, so each row can name its parent's row, which
        // pathScores() relies on.
        for (auto it = up.rbegin(); it != up.rend(); ++it) {
            m_pathRows.push_back({row, foldedText(**it)});
            row = qint32(m_pathRows.size() - 1);
            rows.insert(*it, row);
        }
        return row;
    };
    for (auto it = m_tables->segments.cbegin(); it != m_tables->segments.cend(); ++it) {
        if (it.value().entries.empty())
            continue;
        m_parts.push_back({&it.key(), &it.value(), m_count});
        m_count += it.value().entries.size();
        const SubjectCategory *node = m_tree.find(it.key());
        m_partRows.push_back(node ? rowOf(node) : -1);
    }
    m_partsMade = true;
}

std::vector<quint8> SearchIndex::pathScores(const QByteArray &word) const
{
    // A path's score is the best of its categories' texts (each starts a
    // word of the path), so each category is scored once, however deep.
    std::vector<quint8> byRow(m_pathRows.size(), 0);
    for (size_t i = 0; i < m_pathRows.size(); ++i) {
        const PathRow &row = m_pathRows[i];
        // One pass is enough because a parent's row comes earlier and already holds the best score
        // of everything above it.
        byRow[i] = std::max(scoreIn(row.text, word, 2),
                            row.parent >= 0 ? byRow[size_t(row.parent)] : quint8(0));
    }
    std::vector<quint8> scores(m_parts.size(), 0);
    for (size_t p = 0; p < m_parts.size(); ++p) {
        if (m_partRows[p] >= 0)
            scores[p] = byRow[size_t(m_partRows[p])];
    }
    return scores;
}

namespace {
// The words of a find, folded; empty when there is nothing to look for.
QList<QByteArray> wordsOf(const QString &text)
{
    QList<QByteArray> words;
    for (const QString &word : text.simplified().split(u' ', Qt::SkipEmptyParts)) {
        QByteArray folded = foldForFind(word);
        // Without separators a word cannot match across the end of a name or of a search. A word
        // left empty is dropped, as it would be found everywhere.
        folded.replace(SearchIndex::Segment::Separator, "");
        if (!folded.isEmpty())
            words << folded;
    }
    return words;
}

} // namespace

// Gathers all a scan needs, so that scoring can run without touching the index's own members.
// Pending changes are applied before the parts are made, since the parts point into the segments.
std::shared_ptr<FindScan> SearchIndex::prepareScan(const QString &text, int limit)
{
    if (!m_ready)
        return nullptr;
    applyPending();
    const QList<QByteArray> words = wordsOf(text);
    if (words.isEmpty())
        return nullptr;
    auto scan = std::make_shared<FindScan>();
    makeParts();
    scan->parts = m_parts;
    scan->count = m_count;
    scan->notes = &m_tables->notes;
    scan->limit = size_t(std::max(limit, 0));
    for (const QByteArray &word : words) {
        FindScan::Word w;
        w.text = word;
        w.scores = m_wordScores.value(word);
        if (!w.scores) {
            // A word typed on from one looked for already occurs only where
            // that one does: only those searches are looked at.
            qsizetype longest = 0;
            for (auto it = m_wordScores.cbegin(); it != m_wordScores.cend(); ++it) {
                // After "ast", "astro" is looked for only in searches where "ast" scored. The
                // longest such word is taken, as it tends to leave the fewest.
                if (it.key().size() > longest && word.contains(it.key())) {
                    w.within = it.value();
                    longest = it.key().size();
                }
            }
            w.pathScores = pathScores(word);
        }
        scan->words.push_back(std::move(w));
    }
    return scan;
}

FindOutcome SearchIndex::outcomeOf(const FindScan &scan, const FindScanResult &result)
{
    FindOutcome outcome;
    // Emptied before this find's words go in, so the next key can still build on them.
    if (m_wordScores.size() > 16)
        m_wordScores.clear();
    for (size_t i = 0; i < scan.words.size() && i < result.scores.size(); ++i)
        m_wordScores.insert(scan.words[i].text, result.scores[i]);
    outcome.total = result.total;
    // Texts and paths are made for the rows shown only.
    for (const Match &m : result.best) {
        const IndexPart &part = scan.parts[m.part];
        // Match numbers run over the whole index; taking off the part's first number gives the
        // place in its segment.
        const Segment::Entry &e = part.segment->entries[m.number - part.first];
        const char *texts = part.segment->shown.constData() + e.shownAt;
        FoundSearch found;
        found.categoryKey = *part.key;
        found.name = QString::fromUtf8(texts, e.nameBytes);
        found.keywords = QString::fromUtf8(texts + e.nameBytes, e.keywordBytes);
        found.path = pathOf(found.categoryKey, ShownPathLevels);
        found.score = int(m.score);
        outcome.rows << found;
    }
    return outcome;
}

FindOutcome SearchIndex::find(const QString &text, int limit)
{
    stopFinding();
    const std::shared_ptr<FindScan> scan = prepareScan(text, limit);
    if (!scan)
        return {};
    return outcomeOf(*scan, runFindScan(*scan));
}

void SearchIndex::findInBackground(const QString &text, int limit)
{
    // The find before this one is of no more use.
    if (m_scan)
        m_scan->stop = true;
    m_scan.reset();
    std::shared_ptr<FindScan> scan = prepareScan(text, limit);
    if (!scan) {
        emit found(text, {});
        return;
    }
    if (scan->count < size_t(m_backgroundFrom)) {
        emit found(text, outcomeOf(*scan, runFindScan(*scan)));
        return;
    }
    m_scan = scan;
    m_scanText = text;
    m_running.removeIf([](const auto &f) { return f.isFinished(); });
    // The thread shares ownership of the scan, which therefore outlives a reset of m_scan.
    auto future = QtConcurrent::run([scan] {
        return std::shared_ptr<const FindScanResult>(
            std::make_shared<FindScanResult>(runFindScan(*scan)));
    });
    m_running << future;
    m_finding.setFuture(future);
}

// Blocks until no thread reads the tables. The flag is set first to keep the wait short, and
// m_running also covers earlier finds that were superseded but may not have ended.
void SearchIndex::stopFinding()
{
    if (m_scan)
        m_scan->stop = true;
    m_scan.reset();
    for (auto &f : m_running)
        f.waitForFinished();
    m_running.clear();
}

bool SearchIndex::hasPending() const
{
    return !m_pendingLists.isEmpty() || !m_pendingReloads.isEmpty() || !m_pendingNotes.isEmpty();
}

