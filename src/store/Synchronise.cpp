#include "Synchronise.h"

#include "core/DataFolder.h"
#include "platform/FileOps.h"
#include "store/CategoryTree.h"
#include "store/DataFolders.h"
#include "store/RecordFile.h"
#include "store/TextRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Copies every file (a second name where the disk allows it), then makes the
// copies durable at once: the originals are deleted next.
bool copyAll(const QString &from, const QString &to)
{
    for (const QString &path : filesIn(from)) {
        if (!linkOrCopy(path, to + u'/' + QFileInfo(path).fileName()))
            return false;
    }
    return syncFileSystem(to);
}

bool deleteAll(const QString &folder)
{
    for (const QString &path : filesIn(folder)) {
        if (!QFile::remove(path))
            return false;
    }
    return true;
}

// A held link stays where it is: it is not carried into the data folder.
bool copyIfPresent(const QString &from, const QString &to)
{
    const QFileInfo held(from);
    return held.isSymLink() || !held.exists() || linkOrCopy(from, to);
}

bool copyBack(const QDir &program, const CategoryTree &tree)
{
    using namespace DataFiles;
    QStringList keys;
    for (const SubjectCategory *node : tree.nodesInIndexOrder())
        keys << node->key;
    // Categories the load refused keep their files too, and so do those the
    // tree file now holds: another machine's, come in since the tree was read.
    keys += tree.refusedKeys().values();
    QList<Record> onDisk;
    if (readRecordFile(program.filePath(TreeFile), onDisk)) {
        for (const Record &record : std::as_const(onDisk)) {
            const QString key = record.fields.value(2);
            if (isSafeKey(key) && !tree.find(key) && !tree.refusedKeys().contains(key))
                keys << key;
        }
    }
    for (const QString &key : std::as_const(keys)) {
        const QString searchFile = key + QStringLiteral(".dat");
        if (!copyIfPresent(program.filePath(HoldingSearchFiles + u'/' + searchFile),
                           program.filePath(SearchFiles + u'/' + searchFile)))
            return false;
        const QString notesFile = categoryNotesName(key);
        if (!copyIfPresent(program.filePath(HoldingCatNotes + u'/' + notesFile),
                           program.filePath(SearchCatNotes + u'/' + notesFile)))
            return false;
    }
    // The holding folders are emptied next.
    return syncFileSystem(program.filePath(SearchFiles));
}

} // namespace

StoreResult Synch_ListandTree_Files(const DataFolder &data, const CategoryTree &tree,
                                    const SyncGate &gate)
{
    using namespace DataFiles;
    const QDir program(data.path());
    const QString searchFiles = program.filePath(SearchFiles);
    const QString heldSearchFiles = program.filePath(HoldingSearchFiles);
    const QString catNotes = program.filePath(SearchCatNotes);
    const QString heldCatNotes = program.filePath(HoldingCatNotes);
    // Files are copied and deleted only in real folders of the program folder.
    for (const QString &folder : {searchFiles, heldSearchFiles, catNotes, heldCatNotes}) {
        if (!data.isOwnFolder(folder))
            return StoreProblem::Synchronise;
    }
    const struct
    {
        SyncStage stage;
        std::function<bool()> run;
    } stages[] = {
        {SyncStage::SaveSearchFiles, [&] { return copyAll(searchFiles, heldSearchFiles); }},
        {SyncStage::ClearSearchFiles, [&] { return deleteAll(searchFiles); }},
        {SyncStage::SaveCatNotes, [&] { return copyAll(catNotes, heldCatNotes); }},
        {SyncStage::ClearCatNotes, [&] { return deleteAll(catNotes); }},
        {SyncStage::CopyBack, [&] { return copyBack(program, tree); }},
        {SyncStage::EmptyHolding,
         [&] { return deleteAll(heldSearchFiles) && deleteAll(heldCatNotes); }},
    };

    for (const auto &s : stages) {
        // A stopped run is cut short, as a killed process would be: no message.
        if (gate && !gate(s.stage))
            return StoreProblem::Synchronise;
        if (!s.run())
            return StoreProblem::Synchronise;
    }
    return {};
}
