// Any file given as a browser's bookmark file is read or refused without a
// fault, and what is read adds up: the counts match the folders and searches
// found, no folder lies deeper than the limit, and no text holds a double quote.
#include "FuzzFolder.h"

#include "exchange/Bookmarks.h"

namespace {
void count(const BookmarkFolder &folder, int depth, int &folders, int &searches)
{
    FUZZ_REQUIRE(depth <= MaxBookmarkDepth);
    FUZZ_REQUIRE(!folder.title.contains(u'"'));
    for (const auto &[name, keywords] : folder.searches) {
        FUZZ_REQUIRE(!name.contains(u'"') && !keywords.contains(u'"'));
        FUZZ_REQUIRE(!keywords.trimmed().isEmpty());
        ++searches;
    }
    for (const BookmarkFolder &sub : folder.folders) {
        ++folders;
        count(sub, depth + 1, folders, searches);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Most inputs start as a bookmark file does, so that the parser is reached.
    QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    if (size > 0 && data[0] % 2 == 0)
        file = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n" + file.mid(1);
    const BookmarkImport read =
        readBookmarks(file, QStringLiteral("https://e.example/find/{searchTerms}?x=1"));
    if (!read.problem.isEmpty())
        return 0;
    int folders = 0, searches = 0;
    count(read.top, 0, folders, searches);
    FUZZ_REQUIRE(folders == read.folders);
    FUZZ_REQUIRE(searches == read.searches);
    return 0;
}
