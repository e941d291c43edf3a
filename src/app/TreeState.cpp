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

bool storeTreeState(const CategoryTree &tree, const QTreeView &view, const SubjectCategory *shown)
{
    QStringList expanded;
    for (const SubjectCategory *node : tree.nodesInIndexOrder()) {
        if (!node->children.empty() && view.isExpanded(tree.indexFor(node)))
            expanded << node->key;
    }
    const bool kept = SettingsStore::save(ProgramTitle, Section, ExpandedKey, expanded);
    return SettingsStore::save(ProgramTitle, Section, ShownKey, shown ? shown->key : QString())
           && kept;
}

const SubjectCategory *restoreTreeState(const CategoryTree &tree, QTreeView &view)
{
    const QStringList expanded =
        SettingsStore::value(ProgramTitle, Section, ExpandedKey, QStringList()).toStringList();
    for (const QString &key : expanded) {
        if (const SubjectCategory *node = tree.find(key))
            view.expand(tree.indexFor(node));
    }
    const QString shown = SettingsStore::value(ProgramTitle, Section, ShownKey, QString()).toString();
    return shown.isEmpty() ? nullptr : tree.find(shown);
}
