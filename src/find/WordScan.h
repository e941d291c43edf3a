#pragma once

#include "find/IndexTables.h"

#include <atomic>
#include <memory>
#include <vector>

// One category's searches as a find walks them: its segment and the number of
// its first search among all.
struct IndexPart
{
    const QString *key;
    const SearchIndex::Segment *segment;
    size_t first;
};

// The score of `word` for each of the `count` searches of `parts`, 0 where it
// does not occur: the best over the search's name, keyword text, category
// path (`pathScores`, by part) and note (`noteTexts`, by slot). With `within`, the scores of a word
// this one contains, only the searches that word occurs in are looked at. A
// large index is shared out between two threads. With `stop` set, it ends
// early with scores that count for nothing.
std::vector<quint8> scoreWord(const QByteArray &word, const std::vector<IndexPart> &parts,
                              size_t count, const std::vector<quint8> &pathScores,
                              const std::vector<QByteArray> &noteTexts,
                              const std::vector<quint8> *within,
                              const std::atomic_bool *stop = nullptr);

// A find as the window hands it over: everything it reads stays unchanged
// until it is done, so that it may run on a thread of its own.
struct FindScan
{
    struct Word
    {
        QByteArray text;
        SearchIndex::WordScores scores; // known already, or null
        SearchIndex::WordScores within; // of a word it contains, or null
        std::vector<quint8> pathScores; // by part, when `scores` is null
    };
    std::vector<IndexPart> parts;
    size_t count = 0; // searches in all
    const std::vector<QByteArray> *notes = nullptr;
    std::vector<Word> words;
    size_t limit = 0;
    // Set when a later find makes this one useless.
    std::atomic_bool stop = false;
};

// A search that has every word, by its number among all.
struct Match
{
    quint32 number;
    quint32 part;
    quint32 score;
};

struct FindScanResult
{
    std::vector<SearchIndex::WordScores> scores; // by word
    std::vector<Match> best;                     // at most `limit`, best first
    qsizetype total = 0;                         // every search that matches
    bool stopped = false;
    const FindScan *scan = nullptr; // what it answers
};

// The searches every word occurs in, the best first: by score, then by name,
// then in the order kept.
FindScanResult runFindScan(const FindScan &scan);
