#pragma once

#include "find/IndexTables.h"

#include <QStringList>

class DataFolder;
class SearchList;

// The index read from the data files: search files and notes files through
// the store's record scanner, mapped rather than read where they are large.

// The searches of a category's file; none when it cannot be read.
SearchIndex::Segment segmentOfFile(const DataFolder &data, const QString &key);
SearchIndex::Segment segmentOfList(const SearchList &items);
// A note's folded text, from a notes file whose way is known.
std::optional<QByteArray> noteOfFile(const QString &path);
// Every note and the searches of the categories `keys`.
SearchIndex::Tables *readTables(const DataFolder &data, const QStringList &keys);
