// The configuration file: what is read is in range, and writing it back and
// reading again gives the same options.
#include "FuzzFolder.h"

#include "store/Config.h"
#include "store/DataFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    DataFolder &folder = enterFuzzFolder();
    writeBytes(DataFiles::ConfigFile, reinterpret_cast<const char *>(data), size);
    StoreResult firstRead;
    const AppConfigData read = ReadConfig(folder, firstRead);
    FUZZ_REQUIRE(read.FontSize >= MinimumFontSize && read.FontSize <= MaximumFontSize);

    WriteConfig(folder, read.FontSize, read.FontBold, read.ReservedFlag,
                read.PreviewResults, QString(), QString());
    StoreResult secondRead;
    const AppConfigData again = ReadConfig(folder, secondRead);
    FUZZ_REQUIRE(secondRead.ok());
    FUZZ_REQUIRE(again.FontSize == read.FontSize && again.FontBold == read.FontBold
                 && again.ReservedFlag == read.ReservedFlag
                 && again.PreviewResults == read.PreviewResults);
    return 0;
}
