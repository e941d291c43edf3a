#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class CategoryTree;
class SubjectCategory;

// Builds the tree from "SEARCHTreeview.dat"; without the file, adds the three
// first-run examples with keys derived from `now`.
void Load_TreeView(CategoryTree &tree, const QDateTime &now = QDateTime::currentDateTime());

// Rewrites "SEARCHTreeview.dat" from the tree, in pre-order.
void Save_TreeView_Items(const CategoryTree &tree);

// Appends the records of a node, its descendants and its following siblings.
void ParseTree(const SubjectCategory *node, QStringList &records);

// Appends one category record, creating the file when missing.
void AppendCategoryRecord(const QString &parentKey, const QString &key, const QString &text);

QString categoryRecord(const QString &parentKey, const QString &key, const QString &text);
