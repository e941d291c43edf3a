#pragma once

#include "store/CategoryTree.h"
#include "store/StoreResult.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <vector>

class DataFolder;

// A category as its record in the tree file has it.
struct CategoryRecord
{
    QString parentKey;
    QString key;
    QString text;
};

// The categories of the program folder during a session: the tree and every
// change to it. A change is on the disk when its call returns; a change whose
// write fails is taken back, so that the tree on show is the tree on the disk.
// Each change is reported once, as one batch, after it was written.
class Collection : public QObject
{
    Q_OBJECT
public:
    explicit Collection(DataFolder &data, QObject *parent = nullptr);

    CategoryTree &tree() { return m_tree; }
    const CategoryTree &tree() const { return m_tree; }
    DataFolder &data() { return m_data; }
    const DataFolder &data() const { return m_data; }

    // The tree as the tree file has it; the first-run examples without one.
    StoreResult load(const QDateTime &now = QDateTime::currentDateTime());
    // The whole tree file written anew, as the exit does.
    StoreResult save() const;

    // A category and its sub-categories, parents first.
    static std::vector<CategoryRecord> recordsOf(const SubjectCategory *node);

    // Categories added, parents first: all of them or none. One category is
    // appended to the tree file; more rewrite it once.
    StoreResult addCategories(const std::vector<CategoryRecord> &records);
    // A category with its sub-categories; never the root.
    StoreResult removeCategory(const QString &key);
    StoreResult renameCategory(const QString &key, const QString &text);
    // Refused under the category itself or one of its own.
    StoreResult moveCategory(const QString &key, const QString &parentKey);

signals:
    // Parents first.
    void categoriesAdded(const QStringList &keys);
    // The category named and every category below it.
    void categoriesRemoved(const QStringList &keys);
    void categoriesRenamed(const QStringList &keys);
    void categoriesMoved(const QStringList &keys);
    // The tree was read anew.
    void reloaded();

private:
    void takeBack(const std::vector<CategoryRecord> &records);

    DataFolder &m_data;
    CategoryTree m_tree;
};
