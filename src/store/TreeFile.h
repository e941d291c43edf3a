#pragma once

#include "store/StoreResult.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class CategoryTree;
class DataFolder;
class SubjectCategory;

// `data` is the program folder that holds "SEARCHTreeview.dat".

// Builds the tree from "SEARCHTreeview.dat"; without the file, adds the three
// first-run examples with keys derived from `now`.
StoreResult Load_TreeView(DataFolder &data, CategoryTree &tree,
                          const QDateTime &now = QDateTime::currentDateTime());

// Rewrites "SEARCHTreeview.dat" from the tree, in pre-order.
StoreResult Save_TreeView_Items(const DataFolder &data, const CategoryTree &tree);

// Appends the records of a node, its descendants and its following siblings.
void ParseTree(const SubjectCategory *node, QStringList &records);

// Appends one category record, creating the file when missing.
StoreResult AppendCategoryRecord(const DataFolder &data, const QString &parentKey,
                                 const QString &key, const QString &text);

QString categoryRecord(const QString &parentKey, const QString &key, const QString &text);
