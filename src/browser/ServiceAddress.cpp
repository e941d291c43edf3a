/*
 * Turns keyword texts into web addresses, on the Lumbrook service or on an engine's template, and
 * keeps the choice of engine in the settings store and the session. SetSearchServiceUrls fills
 * session.ServiceUrls at start-up; the save functions later write the store and update the same
 * session fields. resultsAddress and previewAddress take the template of the site the keyword text
 * names, else the default one. An empty template stands for the Lumbrook service.
 */
#include "ServiceAddress.h"

#include "core/SearchSite.h"
#include "core/Session.h"
#include "platform/SettingsStore.h"

#include <QUrl>

#include <algorithm>


SearchServiceUrls serviceUrlsFor(const QString &base)
{
    // The paths appended below start with "/", so a base given with or without trailing slashes
    // yields the same prefixes.
    QString root = base.trimmed();
    while (root.endsWith(u'/'))
        root.chop(1);
    // Each prefix ends in "sKeyword=", ready for the output of KeywordQuery. The engines start
    // empty here; SetSearchServiceUrls fills them in.
    return {root + QStringLiteral("/seekwellPHP/Alpha%20JSON%20v14.php?sKeyword="),
            root + QStringLiteral("/seekwellPHP/Alpha%20XML%20NoHeadings%20v12.php?sKeyword="), {}, {}};
}

namespace {
QString setting(const QString &key, const QString &fallback)
{
    return SettingsStore::value(ProgramTitle, ServiceSetting::Section, key, fallback).toString();
}

QString engineSetting(const QString &key)
{
    // A missing key reads as an empty string, which as "size" fails to parse as a number.
    return SettingsStore::value(ProgramTitle, ServiceSetting::EnginesSection, key, QVariant())
        .toString();
}

} // namespace

QStringList SetSearchServiceUrls(Session &session)
{
    // This replaces the whole struct, so it must come before the engines and the default template
    // are set below.
    session.ServiceUrls = serviceUrlsFor(setting(ServiceSetting::Key, ServiceSetting::Default));
    QStringList refused;
    QList<SearchEngine> engines;
    bool ok = false;
    // A missing or unreadable size means that no engines were ever stored, and the well-known ones
    // are offered. A stored 0 parses, so a list the user has emptied stays empty.
    const int size = engineSetting(QStringLiteral("size")).toInt(&ok);
    if (!ok) {
        engines = knownEngines();
    } else {
        // Entries count from 1, as saveSearchEngines writes them.
        for (int i = 1; i <= size; ++i) {
            const QString name = engineSetting(QStringLiteral("%1/name").arg(i)).trimmed();
            const QString address = openSearchTemplate(engineSetting(QStringLiteral("%1/template").arg(i)));
            if (name.isEmpty() && address.isEmpty())
                continue;
            // Names are checked against the entries accepted so far: of "Maps" and then "maps",
            // the first is kept and the second reported.
            if (name.isEmpty() || !isEngineTemplate(address) || engineNameTaken(engines, name))
                refused << QStringLiteral("%1 (%2)").arg(name, address);
            else
                engines.append(SearchEngine{name, address});
        }
    }
    session.ServiceUrls.Engines = engines;

    // The default: the Lumbrook service, or a template, which becomes a
    // named engine when it is none yet (as the previous version stored it).
    const QString engineTemplate = openSearchTemplate(setting(ServiceSetting::TemplateKey, QString()));
    // With any choice other than the template one, the default template stays empty and searches
    // go to the Lumbrook service.
    if (setting(ServiceSetting::EngineKey, ServiceSetting::LumbrookEngine) != ServiceSetting::TemplateEngine)
        return refused;
    // An unusable default template is reported, and the Lumbrook service stays the default.
    if (!isEngineTemplate(engineTemplate)) {
        refused << QStringLiteral("%1 (%2)").arg(ServiceSetting::TemplateKey, engineTemplate);
        return refused;
    }
    session.ServiceUrls.EngineTemplate = engineTemplate;
    const bool named = std::any_of(engines.begin(), engines.end(), [&](const SearchEngine &e) {
        return e.address == engineTemplate;
    });
    // defaultEngineName finds the default by its address, so a template that no entry has needs an
    // entry of its own. It is named after its host, with " (2)" added if that name is taken. Only
    // the session gets it; the store is not written here.
    if (!named) {
        const QString host = QUrl(templateAddress(engineTemplate, QString())).host();
        session.ServiceUrls.Engines.append(SearchEngine{freeEngineName(engines, host), engineTemplate});
    }
    return refused;
}

namespace {
const QString SearchTerms = QStringLiteral("{searchTerms}");

QString cutAtQuestionMark(const QString &keywords)
{
    // "cats? black" gives "cats"; a text that begins with "?" gives an empty one.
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

QList<SearchEngine> knownEngines()
{
    // Names and templates are paired by position, so an engine added to or removed from one list
    // needs the same change at the same place in the other.
    static const char *const names[] = {"DuckDuckGo", "Startpage", "Bing", "Google", "Wikipedia"};
    QList<SearchEngine> engines;
    const QStringList &addresses = knownEngineTemplates();
    for (int i = 0; i < addresses.size(); ++i)
        engines.append(SearchEngine{QString::fromLatin1(names[i]), addresses[i]});
    return engines;
}

QString openSearchTemplate(const QString &text)
{
    const QString trimmed = text.trimmed();
    // A text that already holds "{searchTerms}" keeps its "%s" as it is; otherwise "?q=%s" becomes
    // "?q={searchTerms}".
    if (trimmed.contains(SearchTerms) || !trimmed.contains(QLatin1String("%s")))
        return trimmed;
    return QString(trimmed).replace(QLatin1String("%s"), SearchTerms);
}

// The result points into urls.Engines and is good only while that list lives and is not changed.
const SearchEngine *engineNamed(const SearchServiceUrls &urls, const QString &name)
{
    for (const SearchEngine &engine : urls.Engines) {
        if (engine.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &engine;
    }
    return nullptr;
}

QString defaultEngineName(const SearchServiceUrls &urls)
{
    if (urls.EngineTemplate.isEmpty())
        return LumbrookServiceName;
    // The match is by address, so of two engines with the same template the first gives the name.
    for (const SearchEngine &engine : urls.Engines) {
        if (engine.address == urls.EngineTemplate)
            return engine.name;
    }
    return LumbrookServiceName;
}

bool engineNameTaken(const QList<SearchEngine> &engines, const QString &name)
{
    if (name.trimmed().compare(LumbrookServiceName, Qt::CaseInsensitive) == 0)
        return true;
    // The struct is a temporary that ends with this statement, so the pointer into it is only
    // compared with null, not kept.
    return engineNamed(SearchServiceUrls{{}, {}, {}, engines}, name) != nullptr;
}

QString freeEngineName(const QList<SearchEngine> &engines, const QString &wanted)
{
    const QString base = wanted.simplified().isEmpty() ? QStringLiteral("Engine") : wanted.simplified();
    QString name = base;
    // With "Bing" and "Bing (2)" taken, "Bing" becomes "Bing (3)".
    for (int n = 2; engineNameTaken(engines, name); ++n)
        name = base + QStringLiteral(" (%1)").arg(n);
    return name;
}

QStringList engineNames(const SearchServiceUrls &urls)
{
    QStringList names{LumbrookServiceName};
    for (const SearchEngine &engine : urls.Engines)
        names << engine.name;
    return names;
}

bool isEngineTemplate(const QString &text)
{
    if (!text.contains(SearchTerms) || text != text.trimmed())
        return false;
    // Braces are not legal in a URL, so a plain "x" takes the placeholder's place before the
    // strict parse.
    const QUrl url(QString(text).replace(SearchTerms, QStringLiteral("x")), QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https")
           && !url.host().isEmpty();
}

QString templateAddress(const QString &engineTemplate, const QString &keywords)
{
    // Line breaks, tabs and other control characters reach the engine as blanks.
    QString terms = cutAtQuestionMark(keywords);
    for (qsizetype i = 0; i < terms.size(); ++i) {
        QChar &c = terms[i];
        if (c.category() == QChar::Other_Control)
            c = u' ';
        // A phrase is kept in single quotes (the record has no room for double
        // ones); a quote that opens or closes a word is a phrase's.
        const bool opens = i + 1 < terms.size() && (i == 0 || terms[i - 1].isSpace());
        // In 'red fox' den the first quote only opens and the second only closes, so both turn
        // into double quotes. The apostrophe in don't does neither, and a quote alone between
        // blanks does both; these stay single.
        const bool closes = i > 0 && (i + 1 == terms.size() || terms[i + 1].isSpace());
        if (c == u'\'' && opens != closes)
            c = u'"';
    }
    // Encoding keeps characters such as "&" and "#" from ending the query value early: "R&D"
    // becomes "R%26D".
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(terms));
    return QString(engineTemplate).replace(SearchTerms, encoded);
}

namespace {
// The template a keyword text runs on: its site's, or the default's; empty
// for the Lumbrook service.
QString templateFor(const SearchServiceUrls &urls, const QString &keywords)
{
    const QString site = SearchSite::site(keywords);
    // Naming the Lumbrook service in the keyword text overrides a default template.
    if (site.compare(LumbrookServiceName, Qt::CaseInsensitive) == 0)
        return {};
    // A site that no engine is named after falls through to the default.
    if (const SearchEngine *engine = site.isEmpty() ? nullptr : engineNamed(urls, site))
        return engine->address;
    return urls.EngineTemplate;
}
} // namespace

bool runsOnService(const SearchServiceUrls &urls, const QString &keywords)
{
    return templateFor(urls, keywords).isEmpty();
}

QString resultsAddress(const SearchServiceUrls &urls, const QString &keywords)
{
    const QString engine = templateFor(urls, keywords);
    if (!engine.isEmpty())
        return templateAddress(engine, keywords);
    return urls.ResultsQueryPrefix + KeywordQuery(keywords);
}

QString previewAddress(const SearchServiceUrls &urls, const QString &keywords)
{
    const QString engine = templateFor(urls, keywords);
    // A template engine has one address for both uses; only the Lumbrook service has a separate
    // preview.
    if (!engine.isEmpty())
        return templateAddress(engine, keywords);
    return urls.PreviewQueryPrefix + KeywordQuery(keywords);
}

QString engineDescription(const SearchServiceUrls &urls)
{
    // The template is filled with an empty text first, so that QUrl parses an address without the
    // placeholder.
    if (!urls.EngineTemplate.isEmpty())
        return QStringLiteral("Search engine: ") + QUrl(templateAddress(urls.EngineTemplate, {})).host();
    return QStringLiteral("Search engine: the Lumbrook service at ")
           + QUrl(urls.ResultsQueryPrefix).adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString();
}

bool saveSearchEngine(Session &session, const QString &engineTemplate)
{
    const bool chosen = !engineTemplate.isEmpty();
    // Choosing the Lumbrook service leaves the stored template alone; SetSearchServiceUrls does
    // not use it while the choice is not the template one.
    bool saved = SettingsStore::save(ProgramTitle, ServiceSetting::Section, ServiceSetting::EngineKey,
                                     chosen ? ServiceSetting::TemplateEngine
                                            : ServiceSetting::LumbrookEngine);
    if (chosen)
        saved &= SettingsStore::save(ProgramTitle, ServiceSetting::Section,
                                     ServiceSetting::TemplateKey, engineTemplate);
    // The session takes the choice even when the store could not be written; the result then is
    // false.
    session.ServiceUrls.EngineTemplate = engineTemplate;
    return saved;
}

bool saveSearchEngines(Session &session, const QList<SearchEngine> &engines,
                       const QString &defaultName)
{
    QList<std::pair<QString, QVariant>> values{{QStringLiteral("size"), int(engines.size())}};
    for (int i = 0; i < engines.size(); ++i) {
        values.append({QStringLiteral("%1/name").arg(i + 1), engines[i].name});
        values.append({QStringLiteral("%1/template").arg(i + 1), engines[i].address});
    }
    bool saved = SettingsStore::replaceSection(ProgramTitle, ServiceSetting::EnginesSection, values);
    // The list must be in the session before the lookup below, which searches it. A default name
    // that matches no engine gives an empty template, hence the Lumbrook service.
    session.ServiceUrls.Engines = engines;
    const SearchEngine *chosen = engineNamed(session.ServiceUrls, defaultName);
    saved &= saveSearchEngine(session, chosen ? chosen->address : QString());
    return saved;
}

// "C++ 17" gives "C%20%20%2017": each plus sign and the blank become one "%20".
QString KeywordQuery(const QString &keywords)
{
    const QStringView kept = QStringView(keywords).left(keywords.indexOf(u'?') < 0
                                                            ? keywords.size()
                                                            : keywords.indexOf(u'?'));
    QString query;
    query.reserve(kept.size());
    // One "%20" per character, also for one written with two UTF-16 units.
    for (const char32_t c : kept.toUcs4()) {
        // The ranges are spelled out because only ASCII letters and digits pass; an "é" becomes a
        // blank.
        const bool copied = (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')
                            || (c >= U'0' && c <= U'9') || c == U'-' || c == U'_';
        if (copied)
            query += QChar(char16_t(c));
        else
            query += QLatin1String("%20");
    }
    return query;
}
