#pragma once

#include "find/IndexTables.h"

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
// large index is shared out between two threads.
std::vector<quint8> scoreWord(const QByteArray &word, const std::vector<IndexPart> &parts,
                              size_t count, const std::vector<quint8> &pathScores,
                              const std::vector<QByteArray> &noteTexts,
                              const std::vector<quint8> *within);
