#include "SearchSite.h"

#include <QUrl>

namespace {
// Where the site starts: the last marker, with no "?" after it (the name is
// encoded, so it holds none).
qsizetype siteStart(const QString &keywords)
{
    const qsizetype at = keywords.lastIndexOf(SearchSite::Marker);
    if (at < 0 || keywords.indexOf(u'?', at + 1) >= 0 || at + SearchSite::Marker.size() == keywords.size())
        return -1;
    return at;
}
} // namespace

QString SearchSite::terms(const QString &keywords)
{
    const qsizetype at = siteStart(keywords);
    return at < 0 ? keywords : keywords.left(at);
}

QString SearchSite::site(const QString &keywords)
{
    const qsizetype at = siteStart(keywords);
    if (at < 0)
        return {};
    return QUrl::fromPercentEncoding(keywords.mid(at + Marker.size()).toUtf8());
}

QString SearchSite::withSite(const QString &terms, const QString &site)
{
    if (site.trimmed().isEmpty())
        return terms;
    return terms + Marker + QString::fromLatin1(QUrl::toPercentEncoding(site.trimmed()));
}
