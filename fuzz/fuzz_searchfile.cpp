// A search file loaded and written back, then loaded and written again: no
// search is lost and the two writes are the same.
#include "FuzzFolder.h"

#include "store/DataFolders.h"
#include "store/SearchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    enterFuzzFolder();
    QDir().mkpath(DataFiles::SearchFiles);
    const QString key = QStringLiteral("K");
    writeBytes(DataFiles::searchFilePath(key), reinterpret_cast<const char *>(data), size);

    const std::optional<SearchList> loaded = LoadSearchList(key);
    FUZZ_REQUIRE(loaded.has_value());
    SaveSearchList(key, *loaded);
    const QByteArray first = readBytes(DataFiles::searchFilePath(key));

    // A double quote inside a field is stored as a single quote.
    SearchList expected = *loaded;
    for (SearchItem &item : expected) {
        for (QString *field : {&item.name, &item.keywords, &item.lastSearch})
            field->replace(u'"', u'\'');
    }
    MessageBox::clearShown();
    const std::optional<SearchList> again = LoadSearchList(key);
    FUZZ_REQUIRE(again.has_value() && *again == expected);
    FUZZ_REQUIRE(MessageBox::shown().isEmpty());
    SaveSearchList(key, *again);
    FUZZ_REQUIRE(readBytes(DataFiles::searchFilePath(key)) == first);
    return 0;
}
