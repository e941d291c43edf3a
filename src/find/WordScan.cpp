/*
 * Scores the words of a find against every search and picks the best matches. For each word
 * without known scores, runFindScan() has scoreWord() make one byte per search, 0 meaning the word
 * does not occur; matchesOf() then keeps the searches where every word scored, and rank() orders
 * those to be shown. The tables are only read, which lets a scan run off the calling thread, and
 * the scan's stop flag is looked at along the way so that it can end early.
 */
#include "WordScan.h"

#include <algorithm>
#include <thread>

// Each search gets the best score the word has in its path, note, name or keyword text, at its
// index-wide number. `pathScores` holds one score per part. After a stop the scores are incomplete
// and must not be kept.
std::vector<quint8> scoreWord(const QByteArray &word, const std::vector<IndexPart> &parts,
                              size_t count, const std::vector<quint8> &pathScores,
                              const std::vector<QByteArray> &noteTexts,
                              const std::vector<quint8> *within, const std::atomic_bool *stop)
{
    std::vector<quint8> scores(count, 0);
    std::vector<quint8> notes(noteTexts.size(), 0);
    bool inSomeNote = false;
    // Each note is scored once here, however many searches point to its slot.
    for (size_t slot = 0; slot < noteTexts.size(); ++slot) {
        notes[slot] = scoreIn(noteTexts[slot], word, 3);
        inSomeNote = inSomeNote || notes[slot];
    }
    // The best a word does in one search: a word start in the name ends the look.
    const auto best = [&](const SearchIndex::Segment &seg, size_t i, quint8 &out) {
        const size_t end = seg.endOf(i);
        for (size_t at = seg.find(word, seg.entries[i].foldedAt, end); at < end;
             at = seg.find(word, at + 1, end)) {
            out = std::max(out, seg.scoreOf(at, seg.entries[i]));
            if (out == BestScore)
                return;
        }
    };
    const auto scan = [&](size_t firstPart, size_t endPart) {
        for (size_t p = firstPart; p < endPart; ++p) {
            // Looked at once per part, so a stop takes effect between parts.
            if (stop && stop->load(std::memory_order_relaxed))
                return;
            const IndexPart &part = parts[p];
            const SearchIndex::Segment &seg = *part.segment;
            const quint8 path = pathScores[p];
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
                // A 0 means the shorter word is nowhere in that search, so the longer one cannot
                // be either. Path and note were already scored above for the word itself.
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
                // Finds come in rising order, so `entry` only moves forward. With searches
                // starting at 0, 20 and 45, a find at 30 belongs to the second one.
                while (entry + 1 < seg.entries.size() && seg.entries[entry + 1].foldedAt <= at)
                    ++entry;
                const quint8 s = seg.scoreOf(at, seg.entries[entry]);
                out[entry] = std::max(out[entry], s);
                // After the best possible score the rest of that search is skipped; otherwise the
                // look goes on one byte later, as a better place may follow.
                const size_t from = s == BestScore ? seg.endOf(entry) : at + 1;
                at = from < size ? seg.find(word, from, size) : size;
            }
        }
    };
    // A large index is shared out between two threads, each with half the
    // searches; they write to parts of the scores of their own.
    constexpr size_t Shared = 20000;
    // A part is never split: with parts starting at 0, 9000, 16000 and 30000 of 40000 searches,
    // the first three go to this thread and the last to the helper.
    size_t half = 0;
    while (half < parts.size() && parts[half].first < count / 2)
        ++half;
    // hardware_concurrency() may give 0 when the number is unknown; one thread does the work then
    // too.
    if (count < Shared || std::thread::hardware_concurrency() < 2) {
        scan(0, parts.size());
    } else {
        std::thread helper(scan, half, parts.size());
        scan(0, half);
        // The helper writes into `scores` through a reference, so it has to end before they are
        // returned.
        helper.join();
    }
    return scores;
}

namespace {
const SearchIndex::Segment::Entry &entryOf(const std::vector<IndexPart> &parts, const Match &m)
{
    return parts[m.part].segment->entries[m.number - parts[m.part].first];
}

// Needs at least one word, as without any every search would match; prepareScan() gives no scan
// for an empty list.
std::vector<Match> matchesOf(const std::vector<SearchIndex::WordScores> &perWord,
                             const std::vector<IndexPart> &parts, size_t count,
                             const std::atomic_bool &stop)
{
    std::vector<Match> matches;
    matches.reserve(count);
    for (quint32 p = 0; p < quint32(parts.size()); ++p) {
        if (stop.load(std::memory_order_relaxed))
            return {};
        const size_t first = parts[p].first;
        const size_t end = first + parts[p].segment->entries.size();
        for (size_t n = first; n < end; ++n) {
            quint32 total = 0;
            bool all = true;
            for (const auto &scores : perWord) {
                const quint8 s = (*scores)[n];
                // Words may match in different fields. Scores of 8 and 3 add up to 11, while 8 and
                // 0 drop the search.
                all = all && s;
                total += s;
            }
            if (all)
                matches.push_back({quint32(n), p, total});
        }
    }
    return matches;
}

void rank(std::vector<Match> &matches, size_t shown, const std::vector<IndexPart> &parts)
{
    // The name ends one byte before the keyword text because of the separator: with the name at 20
    // and the keywords at 25, it is 4 bytes long.
    const auto foldedName = [&](const Match &m) {
        const SearchIndex::Segment::Entry &e = entryOf(parts, m);
        return QByteArrayView(parts[m.part].segment->folded.constData() + e.foldedAt,
                              e.keywordsAt - 1 - e.foldedAt);
    };
    // Only the first `shown` matches are put in order; the rest stay unsorted. Equal scores go by
    // folded name, then by number, so the order is the same on each run.
    std::partial_sort(matches.begin(), matches.begin() + qsizetype(shown), matches.end(),
                      [&](const Match &a, const Match &b) {
                          if (a.score != b.score)
                              return a.score > b.score;
                          const int byName = foldedName(a).compare(foldedName(b));
                          return byName != 0 ? byName < 0 : a.number < b.number;
                      });
}
} // namespace

FindScanResult runFindScan(const FindScan &scan)
{
    FindScanResult result;
    // Lets the receiver tell which find this result answers.
    result.scan = &scan;
    const std::atomic_bool &stop = scan.stop;
    for (const FindScan::Word &word : scan.words) {
        if (stop.load(std::memory_order_relaxed))
            break;
        result.scores.push_back(word.scores ? word.scores
                                            : std::make_shared<const std::vector<quint8>>(scoreWord(
                                                word.text, scan.parts, scan.count, word.pathScores,
                                                *scan.notes, word.within.get(), &stop)));
    }
    std::vector<Match> matches;
    if (!stop.load(std::memory_order_relaxed))
        matches = matchesOf(result.scores, scan.parts, scan.count, stop);
    // Looked at again because a stop inside matchesOf() returns an empty list, which would
    // otherwise pass for a find without matches.
    if (stop.load(std::memory_order_relaxed)) {
        result.stopped = true;
        return result;
    }
    result.total = qsizetype(matches.size());
    const size_t shown = std::min(matches.size(), scan.limit);
    rank(matches, shown, scan.parts);
    result.best.assign(matches.begin(), matches.begin() + qsizetype(shown));
    return result;
}
