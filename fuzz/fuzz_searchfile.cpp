// A search file loaded and written back, then loaded and written again: no
// search is lost and the two writes are the same; the bytes are read as the
// records of the decoded text are.
#include "FuzzFolder.h"

#include "store/DataFolders.h"
#include "store/SearchFile.h"
#include "platform/TextCodec.h"
#include "store/RecordFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    DataFolder &folder = enterFuzzFolder();
    QDir().mkpath(DataFiles::SearchFiles);
    const QString key = QStringLiteral("K");
    const QString path = DataFiles::searchFilePath(folder.path(), key);
    writeBytes(path, reinterpret_cast<const char *>(data), size);

    // Read from the bytes field by field, as from the records of the text.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const SearchRecords fromBytes = searchesFromBytes(bytes, DamagedRecords::Keep);
    const SearchRecords fromRecords =
        searchesFromRecords(parseRecords(decodeRecordText(bytes)), DamagedRecords::Keep);
    FUZZ_REQUIRE(fromBytes.items == fromRecords.items && fromBytes.damaged == fromRecords.damaged);

    StoreResult firstRead;
    const std::optional<SearchList> loaded = LoadSearchList(folder, key, firstRead);
    FUZZ_REQUIRE(loaded.has_value());
    FUZZ_REQUIRE(SaveSearchList(folder, key, *loaded).ok());
    const QByteArray first = readBytes(path);

    // A double quote inside a field is stored as a single quote.
    SearchList expected;
    for (SearchItem item : *loaded) {
        for (QString *field : {&item.name, &item.keywords, &item.lastSearch})
            field->replace(u'"', u'\'');
        expected.append(item);
    }
    StoreResult secondRead;
    const std::optional<SearchList> again = LoadSearchList(folder, key, secondRead);
    FUZZ_REQUIRE(again.has_value() && *again == expected);
    FUZZ_REQUIRE(secondRead.ok());
    SaveSearchList(folder, key, *again);
    FUZZ_REQUIRE(readBytes(path) == first);
    return 0;
}
