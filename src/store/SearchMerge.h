#pragma once

#include "store/SearchFile.h"

#include <QDateTime>

// A list of searches changed here and, since it was last read or written
// (`base`), outside as well (`theirs`): the outside version with this side's
// changes made on top, record by record. A record this side removed or
// changed goes where the outside still has it; a record this side added or
// changed joins at the end, unless the outside made the same record too.
// Nothing the outside added or changed is lost. Where both sides changed the
// same search (one with its name or keyword text), this side's version wins
// and the outside's stays beside it, its name followed by `conflictMark`.
struct MergedSearches
{
    SearchList items;
    int conflicts = 0;
};
MergedSearches mergeSearches(const SearchList &base, const SearchList &mine, const SearchList &theirs,
                             const QString &conflictMark);

// " (conflict 2026-12-17 23-05)": what a conflict copy's name ends with.
QString conflictMark(const QDateTime &when);
