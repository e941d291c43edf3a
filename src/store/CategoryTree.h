#pragma once

#include "store/TextOrder.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

// One category: display text, key, parent and its children in display order.
class SubjectCategory
{
public:
    SubjectCategory() = default;
    // Takes its subtree down without recursion: a hand-made or damaged tree
    // file may nest far deeper than the stack goes.
    ~SubjectCategory();
    SubjectCategory(const SubjectCategory &) = delete;
    SubjectCategory &operator=(const SubjectCategory &) = delete;

    QString text;
    QString key;
    SubjectCategory *parent = nullptr;
    std::vector<std::unique_ptr<SubjectCategory>> children;

    // Its place among its parent's children, kept by the tree on every
    // change, so that finding it costs nothing however many siblings it has.
    int row() const { return m_row; }

private:
    friend class CategoryTree;
    int m_row = 0;
};

// The tree of subject categories under the root "Top" (key "R"). Children are
// kept in alphabetical order of their texts, which is the order the tree shows
// and the order in which the tree file lists siblings.
class CategoryTree : public QAbstractItemModel
{
    Q_OBJECT
public:
    static inline const QString RootKey = QStringLiteral("R");
    static inline const QString RootText = QStringLiteral("Top");

    enum class AddResult { Added, UnknownParent, DuplicateKey, UnsafeKey };

    explicit CategoryTree(QObject *parent = nullptr);
    ~CategoryTree() override;

    SubjectCategory *root() const { return m_root.get(); }
    SubjectCategory *find(const QString &key) const { return m_byKey.value(key, nullptr); }

    AddResult addCategory(const QString &parentKey, const QString &key, const QString &text);
    // Refuses the root, and a move under the category itself or one of its descendants.
    bool moveCategory(const QString &key, const QString &newParentKey);
    bool renameCategory(const QString &key, const QString &text);
    // Removes the category with its whole subtree; never the root.
    bool removeCategory(const QString &key);
    // Back to the root alone.
    void clear();

    // A load of many categories: between the two calls each is appended, and
    // each node's children are put in order once at the end; views see one
    // reset instead of an insertion per category.
    // `expected`: about how many categories will come.
    void beginLoad(qsizetype expected = 0);
    void endLoad();

    // Keys of categories that the load refused, now or at an earlier start,
    // and that only the damaged copy of the tree file lists. Their files stay
    // through a synchronisation, so that a repaired file finds them again.
    const QSet<QString> &refusedKeys() const { return m_refusedKeys; }
    void addRefusedKey(const QString &key) { m_refusedKeys.insert(key); }

    // Every node, root first, in the order in which they were added.
    const std::vector<SubjectCategory *> &nodesInIndexOrder() const { return m_order; }

    QModelIndex indexFor(const SubjectCategory *node) const;
    SubjectCategory *nodeAt(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // Asked of every node the view lays out: answered without counting.
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    int sortedRow(const SubjectCategory *parent, const QString &text,
                  const SubjectCategory *ignore = nullptr) const;
    // Drops a subtree from the key index and the node order.
    void forget(SubjectCategory *node);
    // The children of `parent` from `first` on learn their places again.
    static void renumber(SubjectCategory *parent, size_t first);

    std::unique_ptr<SubjectCategory> m_root;
    QHash<QString, SubjectCategory *> m_byKey;
    std::vector<SubjectCategory *> m_order;
    TextOrder m_textOrder;
    bool m_loading = false;
    QSet<QString> m_refusedKeys;
};
