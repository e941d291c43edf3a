// The configuration file: what is read is in range, and writing it back and
// reading again gives the same options.
#include "FuzzFolder.h"

#include "store/Config.h"
#include "store/DataFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    enterFuzzFolder();
    writeBytes(DataFiles::ConfigFile, reinterpret_cast<const char *>(data), size);
    const AppConfigData read = ReadConfig(DataFiles::ConfigFile);
    FUZZ_REQUIRE(read.FontSize >= MinimumFontSize && read.FontSize <= MaximumFontSize);

    WriteConfig(DataFiles::ConfigFile, read.FontSize, read.FontBold, read.ReservedFlag,
                read.PreviewResults, QString(), QString());
    MessageBox::clearShown();
    const AppConfigData again = ReadConfig(DataFiles::ConfigFile);
    FUZZ_REQUIRE(MessageBox::shown().isEmpty());
    FUZZ_REQUIRE(again.FontSize == read.FontSize && again.FontBold == read.FontBold
                 && again.ReservedFlag == read.ReservedFlag
                 && again.PreviewResults == read.PreviewResults);
    return 0;
}
