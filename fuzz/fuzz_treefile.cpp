// The category tree built from a tree file, written back, read and written
// again: the two writes must be the same.
#include "FuzzFolder.h"

#include "store/CategoryTree.h"
#include "store/DataFolders.h"
#include "store/TreeFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    DataFolder &folder = enterFuzzFolder();
    QFile::remove(DataFiles::TreeDamaged);
    writeBytes(DataFiles::TreeFile, reinterpret_cast<const char *>(data), size);

    CategoryTree tree;
    Load_TreeView(folder, tree);
    Save_TreeView_Items(folder, tree);
    const QByteArray first = readBytes(DataFiles::TreeFile);

    CategoryTree again;
    Load_TreeView(folder, again);
    FUZZ_REQUIRE(again.nodesInIndexOrder().size() == tree.nodesInIndexOrder().size());
    Save_TreeView_Items(folder, again);
    FUZZ_REQUIRE(readBytes(DataFiles::TreeFile) == first);
    return 0;
}
