// A file that the import check accepts loads as a search file without a
// damaged record.
#include "FuzzFolder.h"

#include "commands/exchange/ExportWriters.h"
#include "store/DataFolders.h"
#include "store/SearchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    DataFolder &folder = enterFuzzFolder();
    const QString path = QStringLiteral("transfer.txt");
    writeBytes(path, reinterpret_cast<const char *>(data), size);
    if (!isTransferFile(path))
        return 0;
    QDir().mkpath(DataFiles::SearchFiles);
    writeBytes(DataFiles::searchFilePath(folder.path(), QStringLiteral("T")),
               reinterpret_cast<const char *>(data), size);
    StoreResult read;
    const std::optional<SearchList> loaded = LoadSearchList(folder, QStringLiteral("T"), read);
    FUZZ_REQUIRE(loaded.has_value());
    FUZZ_REQUIRE(read.ok());
    return 0;
}
