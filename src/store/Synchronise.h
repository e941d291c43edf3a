#pragma once

#include "store/StoreResult.h"

#include <QString>

#include <functional>

class CategoryTree;
class DataFolder;

// The stages of a synchronisation, in the order they run.
enum class SyncStage {
    SaveSearchFiles,     // copy "SearchFiles" into its holding folder
    ClearSearchFiles,    // delete every file of "SearchFiles"
    SaveCatNotes,        // copy "SearchCatNotes" into its holding folder
    ClearCatNotes,       // delete every file of "SearchCatNotes"
    CopyBack,            // copy back the files of the categories in the tree
    EmptyHolding,        // delete every file of both holding folders
};

// Called before each stage; returning false stops the run right there, as a
// process killed at that moment would. Tests use it; the program passes none.
using SyncGate = std::function<bool(SyncStage)>;

// Clears "SearchFiles" and "SearchCatNotes" of the program folder `data` of
// every file that belongs to no category of the tree, nor of the tree file
// as it now stands on the disk, through the holding
// folders. After a failure the caller must end the program, and the next
// start brings every file back.
StoreResult Synch_ListandTree_Files(const DataFolder &data, const CategoryTree &tree,
                                    const SyncGate &gate = {});
