// The query made from a search's keywords can only hold letters, digits, "-",
// "_" and "%20": nothing in it can change the address it is put into.
#include "FuzzFolder.h"

#include "browser/ServiceAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString keywords = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString query = KeywordQuery(keywords);
    for (qsizetype i = 0; i < query.size(); ++i) {
        const QChar c = query[i];
        if (c == u'%') {
            FUZZ_REQUIRE(query.mid(i, 3) == QLatin1String("%20"));
            i += 2;
            continue;
        }
        FUZZ_REQUIRE(c.unicode() < 128 && (c.isLetterOrNumber() || c == u'-' || c == u'_'));
    }
    return 0;
}
