// A file that the import check accepts loads as a search file without a
// damaged record; the check says the same of the file in any pieces.
#include "FuzzFolder.h"

#include "commands/exchange/ExportWriters.h"
#include "store/DataFolders.h"
#include "store/SearchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    DataFolder &folder = enterFuzzFolder();
    const QString path = QStringLiteral("transfer.txt");
    writeBytes(path, reinterpret_cast<const char *>(data), size);
    const bool accepted = isTransferFile(path);
    // The same answer from the check fed in small pieces.
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype piece = size > 0 ? 1 + data[0] % 7 : 1;
    SearchRecordsCheck check;
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        check.feed(bytes.sliced(at, std::min(piece, bytes.size() - at)));
    FUZZ_REQUIRE(check.finish() == accepted);
    if (!accepted)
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
