#pragma once

#include <QStringList>

class CategoryTree;
class QTreeView;
class SubjectCategory;

// The tree's expanded categories and the category on show, kept from one run
// to the next in the per-user settings (never in the data files).
bool storeTreeState(const CategoryTree &tree, const QTreeView &view,
                    const SubjectCategory *shown);
// Expands what was expanded; returns the category that was on show when it
// is still there, or none.
const SubjectCategory *restoreTreeState(const CategoryTree &tree, QTreeView &view);

// The same within a run, while the tree is read anew: the keys of the
// expanded categories and of the current one.
struct TreeViewState
{
    QStringList expanded;
    QString current;
};
TreeViewState treeViewState(const CategoryTree &tree, const QTreeView &view);
// Expands what is still there and makes the current category current again;
// false when it has gone.
bool applyTreeViewState(const CategoryTree &tree, QTreeView &view, const TreeViewState &state);
