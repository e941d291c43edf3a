#include "Synchronise.h"

#include "core/MessageTitles.h"
#include "platform/ErrorTrap.h"
#include "platform/FileOps.h"
#include "store/CategoryTree.h"
#include "store/DataFolders.h"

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

bool copyIfPresent(const QString &from, const QString &to)
{
    return !QFileInfo::exists(from) || linkOrCopy(from, to);
}

bool copyBack(const CategoryTree &tree)
{
    using namespace DataFiles;
    QStringList keys;
    for (const SubjectCategory *node : tree.nodesInIndexOrder())
        keys << node->key;
    // Categories the load refused keep their files too.
    keys += tree.refusedKeys().values();
    for (const QString &key : std::as_const(keys)) {
        const QString searchFile = key + QStringLiteral(".dat");
        if (!copyIfPresent(HoldingSearchFiles + u'/' + searchFile, SearchFiles + u'/' + searchFile))
            return false;
        const QString notesFile = categoryNotesName(key);
        if (!copyIfPresent(HoldingCatNotes + u'/' + notesFile, SearchCatNotes + u'/' + notesFile))
            return false;
    }
    // The holding folders are emptied next.
    return syncFileSystem(SearchFiles);
}

} // namespace

bool Synch_ListandTree_Files(const CategoryTree &tree, const SyncGate &gate)
{
    using namespace DataFiles;
    const struct
    {
        SyncStage stage;
        std::function<bool()> run;
    } stages[] = {
        {SyncStage::SaveSearchFiles, [] { return copyAll(SearchFiles, HoldingSearchFiles); }},
        {SyncStage::ClearSearchFiles, [] { return deleteAll(SearchFiles); }},
        {SyncStage::SaveCatNotes, [] { return copyAll(SearchCatNotes, HoldingCatNotes); }},
        {SyncStage::ClearCatNotes, [] { return deleteAll(SearchCatNotes); }},
        {SyncStage::CopyBack, [&tree] { return copyBack(tree); }},
        {SyncStage::EmptyHolding,
         [] { return deleteAll(HoldingSearchFiles) && deleteAll(HoldingCatNotes); }},
    };

    const ErrorTrap trap(QStringLiteral("Problem synchronizing data files."),
                         MessageTitles::Serious);
    for (const auto &s : stages) {
        if (gate && !gate(s.stage))
            return false;
        if (!trap.step(s.run))
            return false;
    }
    return true;
}
