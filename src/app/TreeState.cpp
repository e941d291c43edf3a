/*
 * Saves which categories are expanded and which one is on show to the settings store, and takes
 * and applies the same state in memory as a TreeViewState. Both ways name categories by key, not
 * by pointer or index, so a state can be applied to a tree that has been read again. Keys the tree
 * no longer finds are passed over, so the tree must be filled before a state is applied.
 */
#include "TreeState.h"

#include "core/Session.h"
#include "platform/SettingsStore.h"
#include "store/CategoryTree.h"

#include <QTreeView>

namespace {
const QString Section = QStringLiteral("Tree");
const QString ExpandedKey = QStringLiteral("Expanded");
const QString ShownKey = QStringLiteral("Shown");
} // namespace

namespace {
QStringList expandedKeys(const CategoryTree &tree, const QTreeView &view)
{
    QStringList expanded;
    for (const SubjectCategory *node : tree.nodesInIndexOrder()) {
        if (!node->children.empty() && view.isExpanded(tree.indexFor(node)))
            expanded << node->key;
    }
    return expanded;
}

void expand(const CategoryTree &tree, QTreeView &view, const QStringList &keys)
{
    for (const QString &key : keys) {
        if (const SubjectCategory *node = tree.find(key))
            view.expand(tree.indexFor(node));
    }
}
} // namespace

bool storeTreeState(const CategoryTree &tree, const QTreeView &view, const SubjectCategory *shown)
{
    const QStringList expanded = expandedKeys(tree, view);
    const bool kept = SettingsStore::save(ProgramTitle, Section, ExpandedKey, expanded);
    // The save stands before `kept` in the condition, so the shown key is written even when saving
    // the expanded list failed.
    return SettingsStore::save(ProgramTitle, Section, ShownKey, shown ? shown->key : QString())
           && kept;
}

const SubjectCategory *restoreTreeState(const CategoryTree &tree, QTreeView &view)
{
    const QStringList expanded =
        SettingsStore::value(ProgramTitle, Section, ExpandedKey, QStringList()).toStringList();
    expand(tree, view, expanded);
    const QString shown = SettingsStore::value(ProgramTitle, Section, ShownKey, QString()).toString();
    // An empty key is what storeTreeState writes when no category was on show.
    return shown.isEmpty() ? nullptr : tree.find(shown);
}

TreeViewState treeViewState(const CategoryTree &tree, const QTreeView &view)
{
    const SubjectCategory *current = tree.nodeAt(view.currentIndex());
    return {expandedKeys(tree, view), current ? current->key : QString()};
}

bool applyTreeViewState(const CategoryTree &tree, QTreeView &view, const TreeViewState &state)
{
    expand(tree, view, state.expanded);
    const SubjectCategory *current = tree.find(state.current);
    // With the old category gone the root becomes current, and the null pointer returned below
    // turns into false.
    view.setCurrentIndex(tree.indexFor(current ? current : tree.root()));
    return current;
}
