#include "TreeFile.h"

#include "core/DataFolder.h"
#include "platform/FileOps.h"
#include "store/CategoryTree.h"
#include "store/DataFolders.h"
#include "store/RecordFile.h"
#include "store/TextRules.h"

#include <QFileInfo>

namespace {

constexpr qint16 ChildOf = 4;

// Adds one record's category; false when the tree refuses it.
bool addRecord(CategoryTree &tree, const RecordView &record)
{
    if (!record.complete || record.fields.size() != 4)
        return false;
    const std::optional<qint16> relationship = parseInt16(record.fields[1]);
    if (!relationship)
        return false;
    // Only looked up: the parent's key needs no copy of its own.
    QString parentKey = QString::fromRawData(record.fields[0].data(), record.fields[0].size());
    if (*relationship != ChildOf) {
        // Any other relationship makes it a sibling of the named category.
        const SubjectCategory *sibling = tree.find(parentKey);
        if (!sibling || !sibling->parent)
            return false;
        parentKey = sibling->parent->key;
    }
    // The text as it will be written back: a double quote (only possible in
    // a damaged record) becomes a single quote now, so that the category
    // takes the place among its siblings that the next load gives it.
    QString text = record.fields[3].toString();
    return tree.addCategory(parentKey, record.fields[2].toString(), ReplaceDoubleQuotes(text))
           == CategoryTree::AddResult::Added;
}

} // namespace

QString categoryRecord(const QString &parentKey, const QString &key, const QString &text)
{
    return RecordLine().text(parentKey).number(ChildOf).text(key).text(text).toString();
}

StoreResult Load_TreeView(DataFolder &data, CategoryTree &tree, const QDateTime &now)
{
    StoreResult result;
    tree.clear();

    const QString treeFile = data.file(DataFiles::TreeFile);
    const QString damagedCopy = data.file(DataFiles::TreeDamaged);
    if (QFileInfo::exists(treeFile)) {
        QString text;
        QByteArray bytes;
        if (!result.check(readRecordText(treeFile, text, &bytes, &data), StoreProblem::LoadTree))
            return result;
        bool refused = false;
        tree.beginLoad(text.count(u'\n') + 1);
        scanRecords(text, [&](const RecordView &record) { refused |= !addRecord(tree, record); });
        tree.endLoad();
        QList<Record> records;
        // One message for the file, however many records it refused. The exit
        // rewrites the file from the tree, and backs that up: keep the file as
        // it was read, so that the refused categories are not lost.
        if (refused) {
            records = parseRecords(text);
            result.check(false, StoreProblem::LoadTree);
            result.check(writeDataFile(data, damagedCopy, bytes), StoreProblem::LoadTree);
        } else if (QFileInfo::exists(damagedCopy)) {
            // Refused at an earlier start: the damaged copy is all that lists them.
            readRecordFile(damagedCopy, records);
        }
        // Categories that live only in the damaged copy keep their files
        // through a synchronisation, until that copy is repaired or removed.
        for (const Record &record : std::as_const(records)) {
            const QString key = record.fields.value(2);
            if (isSafeKey(key) && !tree.find(key))
                tree.addRefusedKey(key);
        }
        return result;
    }

    const QString base = CategoryKeyText(now);
    const struct
    {
        int tail;
        const char *text;
    } examples[] = {{1, "Example - Medical Research"},
                    {2, "Example - International News"},
                    {3, "Example - Computer Technology"}};
    for (const auto &example : examples) {
        const QString key = base + base.right(example.tail);
        result.check(tree.addCategory(CategoryTree::RootKey, key, QString::fromUtf8(example.text))
                         == CategoryTree::AddResult::Added,
                     StoreProblem::LoadTree);
    }
    return result;
}

void ParseTree(const SubjectCategory *node, QStringList &records)
{
    // The node and its following siblings, each followed by its descendants,
    // walked with a stack of its own rather than the call stack.
    struct Run
    {
        const SubjectCategory *parent; // null for the root alone
        size_t next;
        size_t end;
    };
    const SubjectCategory *parent = node->parent;
    std::vector<Run> stack{{parent, parent ? size_t(node->row()) : 0,
                            parent ? parent->children.size() : 1}};
    while (!stack.empty()) {
        Run &run = stack.back();
        if (run.next == run.end) {
            stack.pop_back();
            continue;
        }
        const SubjectCategory *current = run.parent ? run.parent->children[run.next].get() : node;
        ++run.next;
        if (current->parent)
            records << categoryRecord(current->parent->key, current->key, current->text);
        if (!current->children.empty())
            stack.push_back({current, 0, current->children.size()});
    }
}

StoreResult Save_TreeView_Items(const DataFolder &data, const CategoryTree &tree)
{
    QStringList records;
    ParseTree(tree.root(), records);
    if (!writeRecordFile(data, data.file(DataFiles::TreeFile), records))
        return StoreResult::failed(StoreProblem::SaveTree, data.file(DataFiles::TreeFile));
    return {};
}

StoreResult AppendCategoryRecord(const DataFolder &data, const QString &parentKey,
                                 const QString &key, const QString &text)
{
    if (!appendRecordLine(data, data.file(DataFiles::TreeFile),
                          categoryRecord(parentKey, key, text)))
        return StoreResult::failed(StoreProblem::UpdateTree, data.file(DataFiles::TreeFile));
    return {};
}
