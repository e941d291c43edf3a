// Any file given as a browser's bookmark file is read or refused without a
// fault, and what is read adds up: every link is a search or skipped, the
// counts match the searches found, no folder lies deeper than the limit, and
// no text holds a double quote.
#include "FuzzFolder.h"

#include "commands/exchange/Bookmarks.h"

#include <vector>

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
    // Folders come after the folder they lie in, none deeper than the limit.
    FUZZ_REQUIRE(!read.folders.empty() && read.folders.front().parent < 0);
    std::vector<int> depth(read.folders.size(), 0);
    int searches = 0;
    for (size_t i = 0; i < read.folders.size(); ++i) {
        const BookmarkFolder &folder = read.folders[i];
        if (i > 0) {
            FUZZ_REQUIRE(folder.parent >= 0 && size_t(folder.parent) < i);
            depth[i] = depth[size_t(folder.parent)] + 1;
            FUZZ_REQUIRE(depth[i] <= MaxBookmarkDepth);
        }
        FUZZ_REQUIRE(!folder.title.contains(u'"'));
        for (const auto &[name, keywords] : folder.searches) {
            FUZZ_REQUIRE(!name.contains(u'"') && !keywords.contains(u'"'));
            FUZZ_REQUIRE(!keywords.trimmed().isEmpty());
            ++searches;
        }
    }
    // Every link is a search or counted as skipped, for a reason.
    FUZZ_REQUIRE(searches == read.searches);
    FUZZ_REQUIRE(read.searches + read.skipped == read.links);
    int skipped = 0;
    for (const int n : read.skippedFor)
        skipped += n;
    FUZZ_REQUIRE(skipped == read.skipped);
    return 0;
}
