/*
 * Builds the service's address prefixes from the base address in the settings, and turns keyword
 * text into a query value made of plain ASCII characters and "%20".
 */
#include "ServiceAddress.h"

#include "core/Session.h"
#include "platform/SettingsStore.h"


SearchServiceUrls serviceUrlsFor(const QString &base)
{
    QString root = base.trimmed();
    while (root.endsWith(u'/'))
        root.chop(1);
    return {root + QStringLiteral("/seekwellPHP/Alpha%20JSON%20v14.php?sKeyword="),
            root + QStringLiteral("/seekwellPHP/Alpha%20XML%20NoHeadings%20v12.php?sKeyword=")};
}

void SetSearchServiceUrls(Session &session)
{
    const QString base = SettingsStore::value(ProgramTitle, ServiceSetting::Section,
                                              ServiceSetting::Key, ServiceSetting::Default)
                             .toString();
    session.ServiceUrls = serviceUrlsFor(base);
}

QString KeywordQuery(const QString &keywords)
{
    // With no "?" the whole text is kept; a text that starts with "?" gives an empty query.
    const QStringView kept = QStringView(keywords).left(keywords.indexOf(u'?') < 0
                                                            ? keywords.size()
                                                            : keywords.indexOf(u'?'));
    QString query;
    // A lower bound only: each replaced character takes three places, as in "a b?c", which keeps
    // "a b" and becomes "a%20b".
    query.reserve(kept.size());
    // One "%20" per character, also for one written with two UTF-16 units.
    for (const char32_t c : kept.toUcs4()) {
        const bool copied = (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')
                            || (c >= U'0' && c <= U'9') || c == U'-' || c == U'_';
        if (copied)
            query += QChar(char16_t(c));
        else
            query += QLatin1String("%20");
    }
    return query;
}
