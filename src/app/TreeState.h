#pragma once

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
