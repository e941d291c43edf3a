/*
 * Keeps the categories as a Qt item model. Nodes own their children, while a key index and a list
 * in order of adding point at the same nodes and have to change along with them. Outside a load, a
 * change finds the sorted place, tells the views through the begin and end calls, and renumbers
 * the siblings it shifted. Between beginLoad and endLoad nodes are only appended, and endLoad
 * sorts them. The root is itself an item, the single row under the invalid index.
 */
#include "CategoryTree.h"

#include "store/TextRules.h"

#include <QSet>

#include <algorithm>
#include <numeric>

// Each node hands its children to the pending list before it is destroyed, so the nested
// destructor call finds none and the call depth does not grow with the tree.
SubjectCategory::~SubjectCategory()
{
    std::vector<std::unique_ptr<SubjectCategory>> pending = std::move(children);
    while (!pending.empty()) {
        std::unique_ptr<SubjectCategory> node = std::move(pending.back());
        pending.pop_back();
        for (auto &child : node->children)
            pending.push_back(std::move(child));
        // The pointers moved out above are left null. Without this the node's own destructor would
        // take them as its pending list and dereference null.
        node->children.clear();
    }
}

// An insertion or removal at `first` leaves the rows before it as they were, so only the rest is
// written again.
void CategoryTree::renumber(SubjectCategory *parent, size_t first)
{
    auto &children = parent->children;
    for (size_t i = first; i < children.size(); ++i)
        children[i]->m_row = int(i);
}

CategoryTree::CategoryTree(QObject *parent) : QAbstractItemModel(parent)
{
    m_root = std::make_unique<SubjectCategory>();
    m_root->key = RootKey;
    m_root->text = RootText;
    // With the root in the index, top-level categories are added like the others, under the parent
    // key "R".
    m_byKey.insert(RootKey, m_root.get());
    m_order.push_back(m_root.get());
}

CategoryTree::~CategoryTree() = default;

int CategoryTree::sortedRow(const SubjectCategory *parent, const QString &text,
                            const SubjectCategory *ignore) const
{
    // Siblings are in order, except perhaps `ignore` (renamed, not yet moved):
    // the place after the last sibling not above the text, searched on each
    // side of `ignore`, which is not counted.
    const auto &children = parent->children;
    // A binary search, which needs the range it is given to be in order. Equal texts count as not
    // above, so a new "Cat" goes behind a "Cat" already there.
    auto placeIn = [&](auto first, auto last) {
        return std::partition_point(first, last, [&](const auto &child) {
            return m_textOrder.compare(child->text, text) <= 0;
        });
    };
    // A node that comes from another parent is not among these children, so there is nothing to
    // skip.
    const auto skipped = ignore && ignore->parent == parent ? children.begin() + ignore->row()
                                                            : children.end();
    const auto before = placeIn(children.begin(), skipped);
    // A place before `ignore` is final: the sibling found there is already above the text, and so
    // are those behind `ignore`.
    if (before != skipped || skipped == children.end())
        return int(before - children.begin());
    // The 1 taken off is `ignore` itself. With children B, E, D, F and E as `ignore`, the first
    // search ends at 1, the second at 3, and the result is 2: the place of E among B, D, F.
    return int(placeIn(skipped + 1, children.end()) - children.begin()) - 1;
}

CategoryTree::AddResult CategoryTree::addCategory(const QString &parentKey, const QString &key,
                                                  const QString &text)
{
    // The checks come before the first change, so a refused category leaves the tree and its views
    // as they were.
    if (!isSafeKey(key))
        return AddResult::UnsafeKey;
    SubjectCategory *parentNode = find(parentKey);
    if (!parentNode)
        return AddResult::UnknownParent;
    if (m_byKey.contains(key))
        return AddResult::DuplicateKey;

    auto node = std::make_unique<SubjectCategory>();
    node->key = key;
    node->text = text;
    node->parent = parentNode;
    // No row signals here, as beginLoad has opened a reset. The new node takes the last row for
    // now; endLoad puts it in its sorted place.
    if (m_loading) {
        m_byKey.insert(key, node.get());
        m_order.push_back(node.get());
        node->m_row = int(parentNode->children.size());
        parentNode->children.push_back(std::move(node));
        return AddResult::Added;
    }
    const int row = sortedRow(parentNode, text);
    beginInsertRows(indexFor(parentNode), row, row);
    // Both indexes take the pointer before the node is moved into the children, since the move
    // leaves `node` empty.
    m_byKey.insert(key, node.get());
    m_order.push_back(node.get());
    parentNode->children.insert(parentNode->children.begin() + row, std::move(node));
    renumber(parentNode, size_t(row));
    endInsertRows();
    return AddResult::Added;
}

bool CategoryTree::moveCategory(const QString &key, const QString &newParentKey)
{
    SubjectCategory *node = find(key);
    SubjectCategory *target = find(newParentKey);
    if (!node || !target || node == m_root.get())
        return false;
    // Walks from the target up to the root. Meeting the node on the way means that the target is
    // the node or lies below it, and the move would cut the subtree off from the root.
    for (const SubjectCategory *up = target; up; up = up->parent) {
        if (up == node)
            return false;
    }
    SubjectCategory *oldParent = node->parent;
    const int from = node->row();
    // This row does not count the node itself, which may still stand among the target's children.
    const int to = sortedRow(target, node->text, node);
    // Row numbers of beginMoveRows count the moved row while it is still in place.
    const int destination = (target == oldParent && to >= from) ? to + 1 : to;
    // beginMoveRows refuses a move onto the row's own place, so a node that is already in order is
    // answered here, as a success. When Ant in Ant, Bee, Cat is renamed Cow, `to` is 2 and the
    // destination 3, so that move does go ahead.
    if (target == oldParent && (destination == from || destination == from + 1))
        return true;
    if (!beginMoveRows(indexFor(oldParent), from, from, indexFor(target), destination))
        return false;
    // The node is taken out before it is put in, because `to` is a row in the list without it.
    std::unique_ptr<SubjectCategory> owned = std::move(oldParent->children[size_t(from)]);
    oldParent->children.erase(oldParent->children.begin() + from);
    // The gap left behind is closed first; the second call then covers the rows pushed on by the
    // insertion, within the same parent too.
    renumber(oldParent, size_t(from));
    owned->parent = target;
    target->children.insert(target->children.begin() + to, std::move(owned));
    renumber(target, size_t(to));
    endMoveRows();
    return true;
}

bool CategoryTree::renameCategory(const QString &key, const QString &text)
{
    SubjectCategory *node = find(key);
    if (!node)
        return false;
    // From here until the move the node may be out of order among its siblings, which sortedRow
    // allows for through `ignore`.
    node->text = text;
    const QModelIndex idx = indexFor(node);
    emit dataChanged(idx, idx, {Qt::DisplayRole});
    // The root has no siblings and no parent to be sorted under.
    if (node->parent)
        moveCategory(key, node->parent->key); // takes its sorted place again
    return true;
}

// Has to run while the subtree is still alive, as it reads the keys and children of its nodes.
// Collecting them in a set lets one pass over m_order drop them all.
void CategoryTree::forget(SubjectCategory *node)
{
    QSet<const SubjectCategory *> gone;
    std::vector<SubjectCategory *> pending{node};
    while (!pending.empty()) {
        SubjectCategory *current = pending.back();
        pending.pop_back();
        gone.insert(current);
        m_byKey.remove(current->key);
        for (const auto &child : current->children)
            pending.push_back(child.get());
    }
    m_order.erase(std::remove_if(m_order.begin(), m_order.end(),
                                 [&gone](const SubjectCategory *n) { return gone.contains(n); }),
                  m_order.end());
}

bool CategoryTree::removeCategory(const QString &key)
{
    SubjectCategory *node = find(key);
    if (!node || node == m_root.get())
        return false;
    SubjectCategory *parentNode = node->parent;
    const int row = node->row();
    beginRemoveRows(indexFor(parentNode), row, row);
    // Comes before the erase, which destroys the nodes that both indexes point at.
    forget(node);
    parentNode->children.erase(parentNode->children.begin() + row);
    renumber(parentNode, size_t(row));
    endRemoveRows();
    return true;
}

void CategoryTree::clear()
{
    beginResetModel();
    // Destroying the children leaves stale pointers in both indexes until they are set back to the
    // root below; the open reset keeps views from asking in between.
    m_root->children.clear();
    m_byKey.clear();
    m_byKey.insert(RootKey, m_root.get());
    m_order.assign(1, m_root.get());
    m_refusedKeys.clear();
    endResetModel();
}

void CategoryTree::beginLoad(qsizetype expected)
{
    // The reset stays open until endLoad, so each beginLoad needs its endLoad. `expected` only
    // reserves room: 0 or a wrong guess does no harm to the result.
    beginResetModel();
    m_byKey.reserve(m_byKey.size() + expected);
    m_order.reserve(m_order.size() + size_t(expected));
    m_loading = true;
}

void CategoryTree::endLoad()
{
    // A stable sort keeps equal texts in the order of the file, as adding them
    // one at a time in order would.
    for (SubjectCategory *node : m_order) {
        // Only the children are reordered. m_order, which the loop walks, keeps the order of
        // adding.
        auto &children = node->children;
        if (children.size() < 2)
            continue;
        QStringList texts;
        texts.reserve(qsizetype(children.size()));
        for (const auto &child : children)
            texts << child->text;
        // Children that already come in order are left alone, which saves building their sort
        // keys.
        if (m_textOrder.inOrder(texts))
            continue;
        // Positions are sorted instead of nodes, since the keys are looked up by original
        // position. Texts C, A, B give the order 1, 2, 0, and the nodes are then moved over in
        // that sequence.
        const TextOrder::Keys keys = m_textOrder.keys(texts);
        std::vector<quint32> order(children.size());
        std::iota(order.begin(), order.end(), 0u);
        std::stable_sort(order.begin(), order.end(),
                         [&keys](quint32 a, quint32 b) { return keys.less(a, b); });
        std::vector<std::unique_ptr<SubjectCategory>> sorted;
        sorted.reserve(children.size());
        for (const quint32 i : order)
            sorted.push_back(std::move(children[i]));
        children = std::move(sorted);
        renumber(node, 0);
    }
    m_loading = false;
    endResetModel();
}

QModelIndex CategoryTree::indexFor(const SubjectCategory *node) const
{
    if (!node)
        return {};
    // The row comes from the number stored in the node, so an index is right only after renumber
    // has run. The cast is needed because createIndex takes a pointer to non-const.
    return createIndex(node->row(), 0, const_cast<SubjectCategory *>(node));
}

SubjectCategory *CategoryTree::nodeAt(const QModelIndex &index) const
{
    // The internal pointer of another model's index would not point at a SubjectCategory, so such
    // an index gives null.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<SubjectCategory *>(index.internalPointer());
}

QModelIndex CategoryTree::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    // The invalid index has one child, the root, at row 0.
    if (!parent.isValid())
        return row == 0 ? createIndex(0, 0, m_root.get()) : QModelIndex();
    const SubjectCategory *parentNode = nodeAt(parent);
    if (!parentNode || row >= int(parentNode->children.size()))
        return {};
    return createIndex(row, 0, parentNode->children[size_t(row)].get());
}

QModelIndex CategoryTree::parent(const QModelIndex &child) const
{
    const SubjectCategory *node = nodeAt(child);
    if (!node || !node->parent)
        return {};
    return indexFor(node->parent);
}

int CategoryTree::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return 1;
    // By Qt's convention for trees only column 0 has children.
    if (parent.column() != 0)
        return 0;
    const SubjectCategory *node = nodeAt(parent);
    return node ? int(node->children.size()) : 0;
}

int CategoryTree::columnCount(const QModelIndex &) const
{
    return 1;
}

bool CategoryTree::hasChildren(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return true;
    const SubjectCategory *node = parent.column() == 0 ? nodeAt(parent) : nullptr;
    return node && !node->children.empty();
}

QVariant CategoryTree::data(const QModelIndex &index, int role) const
{
    const SubjectCategory *node = nodeAt(index);
    if (!node)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return node->text;
    return {};
}
