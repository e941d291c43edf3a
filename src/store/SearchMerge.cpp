/*
 * Merges two changed versions of a list by counting equal records, so duplicates are matched one
 * for one. The result starts as the outside list without what this side removed, then takes this
 * side's additions, and last has its conflicting outside records renamed.
 */
#include "SearchMerge.h"

#include <QDateTime>
#include <QHash>

// QHash needs this for its keys. It must use the same fields as SearchItem's comparison, so that
// equal items hash alike.
static size_t qHash(const SearchItem &item, size_t seed = 0)
{
    return qHashMulti(seed, item.name, item.keywords, item.lastSearch);
}

namespace {
using Counts = QHash<SearchItem, qsizetype>;

Counts countsOf(const SearchList &items)
{
    Counts counts;
    for (const SearchItem &item : items)
        ++counts[item];
    return counts;
}

// The records of `items` beyond as many of each as `than` has.
SearchList beyond(const SearchList &items, const Counts &than)
{
    Counts seen;
    SearchList more;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const SearchItem item = items.at(i);
        if (++seen[item] > than.value(item))
            more.append(items, i);
    }
    return more;
}

// Either text is enough: a renamed search keeps its keywords, and one with new keywords keeps its
// name.
bool sameSearch(const SearchItem &a, const SearchItem &b)
{
    return a.name == b.name || a.keywords == b.keywords;
}
} // namespace

MergedSearches mergeSearches(const SearchList &base, const SearchList &mine, const SearchList &theirs,
                             const QString &conflictMark)
{
    const Counts inBase = countsOf(base);
    const Counts inMine = countsOf(mine);
    const Counts inTheirs = countsOf(theirs);

    MergedSearches merged;
    SearchList &items = merged.items;
    items.reserve(theirs.size() + mine.size());
    // What this side took away goes where the outside still has it.
    Counts removed = countsOf(beyond(base, inMine));
    for (qsizetype i = 0; i < theirs.size(); ++i) {
        // If `base` has A twice and `mine` once, one removal is due: the first A in `theirs` is
        // skipped and later ones stay.
        qsizetype &toRemove = removed[theirs.at(i)];
        if (toRemove > 0)
            --toRemove;
        else
            items.append(theirs, i);
    }
    // What this side added, less what the outside added alike.
    const SearchList addedHere = beyond(mine, inBase);
    SearchList addedOutside = beyond(theirs, inBase);
    Counts alike = countsOf(addedOutside);
    for (qsizetype i = 0; i < addedHere.size(); ++i) {
        const SearchItem item = addedHere.at(i);
        qsizetype &same = alike[item];
        if (same > 0) {
            --same;
            // The outside's equal record is already in `items`. Taking it out here also keeps it
            // from being paired as a conflict below.
            addedOutside.removeOne(item);
        } else {
            items.append(addedHere, i);
        }
    }
    // A search changed on both sides: gone from both, and made anew on both.
    for (const SearchItem &was : beyond(base, inMine)) {
        // The outside still has as many as before, so only this side changed it.
        if (inTheirs.value(was) >= inBase.value(was))
            continue;
        const auto matches = [&](const SearchItem &item) { return sameSearch(item, was); };
        const auto here = std::find_if(addedHere.cbegin(), addedHere.cend(), matches);
        const auto outside = std::find_if(addedOutside.cbegin(), addedOutside.cend(), matches);
        if (here == addedHere.cend() || outside == addedOutside.cend())
            continue;
        // Say "cats" in `base` became "dogs" here and "birds" outside, under one name. The "birds"
        // record gets the mark, "dogs" stays as it is and conflicts becomes 1.
        const SearchItem kept = *outside;
        const qsizetype at = items.indexOf(kept);
        if (at >= 0) {
            items.replace(at, {kept.name + conflictMark, kept.keywords, kept.lastSearch});
            ++merged.conflicts;
        }
        // Each outside record is paired at most once, or it could answer for a second removed
        // search.
        addedOutside.removeAt(outside.row());
    }
    return merged;
}

QString conflictMark(const QDateTime &when)
{
    // The inner quotes make the words literal; without them the "t" of "conflict" would be read as
    // the time zone.
    return when.toString(QStringLiteral(" '(conflict 'yyyy-MM-dd HH-mm')'"));
}
