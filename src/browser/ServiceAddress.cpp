#include "ServiceAddress.h"

#include "core/Session.h"
#include "platform/SettingsStore.h"

#include <QUrl>


SearchServiceUrls serviceUrlsFor(const QString &base)
{
    QString root = base.trimmed();
    while (root.endsWith(u'/'))
        root.chop(1);
    return {root + QStringLiteral("/seekwellPHP/Alpha%20JSON%20v14.php?sKeyword="),
            root + QStringLiteral("/seekwellPHP/Alpha%20XML%20NoHeadings%20v12.php?sKeyword="), {}};
}

void SetSearchServiceUrls(Session &session)
{
    const auto setting = [](const QString &key, const QString &fallback) {
        return SettingsStore::value(ProgramTitle, ServiceSetting::Section, key, fallback).toString();
    };
    session.ServiceUrls = serviceUrlsFor(setting(ServiceSetting::Key, ServiceSetting::Default));
    const QString engineTemplate = setting(ServiceSetting::TemplateKey, QString());
    // A template spoilt by hand leaves the Lumbrook service in use.
    if (setting(ServiceSetting::EngineKey, ServiceSetting::LumbrookEngine)
            == ServiceSetting::TemplateEngine
        && isEngineTemplate(engineTemplate))
        session.ServiceUrls.EngineTemplate = engineTemplate;
}

namespace {
const QString SearchTerms = QStringLiteral("{searchTerms}");

QString cutAtQuestionMark(const QString &keywords)
{
    const qsizetype mark = keywords.indexOf(u'?');
    return mark < 0 ? keywords : keywords.left(mark);
}
} // namespace

const QStringList &knownEngineTemplates()
{
    static const QStringList known{
        QStringLiteral("https://duckduckgo.com/?q={searchTerms}"),
        QStringLiteral("https://www.startpage.com/do/search?q={searchTerms}"),
        QStringLiteral("https://www.bing.com/search?q={searchTerms}"),
        QStringLiteral("https://www.google.com/search?q={searchTerms}"),
        QStringLiteral("https://en.wikipedia.org/w/index.php?search={searchTerms}"),
    };
    return known;
}

bool isEngineTemplate(const QString &text)
{
    if (!text.contains(SearchTerms) || text != text.trimmed())
        return false;
    const QUrl url(QString(text).replace(SearchTerms, QStringLiteral("x")), QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https")
           && !url.host().isEmpty();
}

QString templateAddress(const QString &engineTemplate, const QString &keywords)
{
    // Line breaks, tabs and other control characters reach the engine as blanks.
    QString terms = cutAtQuestionMark(keywords);
    for (QChar &c : terms) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(terms));
    return QString(engineTemplate).replace(SearchTerms, encoded);
}

QString resultsAddress(const SearchServiceUrls &urls, const QString &keywords)
{
    if (!urls.EngineTemplate.isEmpty())
        return templateAddress(urls.EngineTemplate, keywords);
    return urls.ResultsQueryPrefix + KeywordQuery(keywords);
}

QString previewAddress(const SearchServiceUrls &urls, const QString &keywords)
{
    if (!urls.EngineTemplate.isEmpty())
        return templateAddress(urls.EngineTemplate, keywords);
    return urls.PreviewQueryPrefix + KeywordQuery(keywords);
}

QString engineDescription(const SearchServiceUrls &urls)
{
    if (!urls.EngineTemplate.isEmpty())
        return QStringLiteral("Search engine: ") + QUrl(templateAddress(urls.EngineTemplate, {})).host();
    return QStringLiteral("Search engine: the Lumbrook service at ")
           + QUrl(urls.ResultsQueryPrefix).adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString();
}

bool saveSearchEngine(Session &session, const QString &engineTemplate)
{
    const bool chosen = !engineTemplate.isEmpty();
    bool saved = SettingsStore::save(ProgramTitle, ServiceSetting::Section, ServiceSetting::EngineKey,
                                     chosen ? ServiceSetting::TemplateEngine
                                            : ServiceSetting::LumbrookEngine);
    if (chosen)
        saved &= SettingsStore::save(ProgramTitle, ServiceSetting::Section,
                                     ServiceSetting::TemplateKey, engineTemplate);
    session.ServiceUrls.EngineTemplate = engineTemplate;
    return saved;
}

QString KeywordQuery(const QString &keywords)
{
    const QStringView kept = QStringView(keywords).left(keywords.indexOf(u'?') < 0
                                                            ? keywords.size()
                                                            : keywords.indexOf(u'?'));
    QString query;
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
