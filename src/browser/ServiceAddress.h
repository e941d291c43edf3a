#pragma once

#include "core/ServiceUrls.h"

#include <QString>
#include <QStringList>

class Session;

// The setting that names the service's base address, and its default.
namespace ServiceSetting {
inline const QString Section = QStringLiteral("Settings");
inline const QString Key = QStringLiteral("SearchServiceBase");
inline const QString Default = QStringLiteral("http://localhost:8080");
// The engine chosen: the Lumbrook service, or an address template.
inline const QString EngineKey = QStringLiteral("SearchEngine");
inline const QString TemplateKey = QStringLiteral("SearchEngineTemplate");
inline const QString LumbrookEngine = QStringLiteral("Lumbrook");
inline const QString TemplateEngine = QStringLiteral("Template");
// The named engines: "size", then "1/name", "1/template", ...
inline const QString EnginesSection = QStringLiteral("Engines");
} // namespace ServiceSetting

// Well-known engines' templates, offered in the settings.
const QStringList &knownEngineTemplates();
// The engines offered before the user has chosen any: the well-known ones, named.
QList<SearchEngine> knownEngines();
// An http or https address template that holds "{searchTerms}".
bool isEngineTemplate(const QString &text);
// A template as browsers write it, with "%s", in the OpenSearch form.
QString openSearchTemplate(const QString &text);
// The named engine (the case of the name aside), or none.
const SearchEngine *engineNamed(const SearchServiceUrls &urls, const QString &name);
// The default engine's name: the Lumbrook service's, or the engine's with the default template.
QString defaultEngineName(const SearchServiceUrls &urls);
// Every engine's name, the Lumbrook service's first.
QStringList engineNames(const SearchServiceUrls &urls);
// Whether `name` is taken among `engines` or is the Lumbrook service's, the
// case of the letters aside.
bool engineNameTaken(const QList<SearchEngine> &engines, const QString &name);
// A name not yet taken among `engines`, made from `wanted`.
QString freeEngineName(const QList<SearchEngine> &engines, const QString &wanted);
// The address a template engine is sent: the keyword text cut before its
// first "?", percent-encoded as UTF-8, in place of "{searchTerms}". A phrase,
// kept in single quotes, reaches the engine in double quotes.
QString templateAddress(const QString &engineTemplate, const QString &keywords);
// The results and preview addresses of a keyword text on its search's engine:
// the one it names, else the default.
QString resultsAddress(const SearchServiceUrls &urls, const QString &keywords);
// Whether a keyword text runs on the Lumbrook service.
bool runsOnService(const SearchServiceUrls &urls, const QString &keywords);
QString previewAddress(const SearchServiceUrls &urls, const QString &keywords);
// The engine in use, as the About window and the help name it.
QString engineDescription(const SearchServiceUrls &urls);
// Stores the engine chosen in the settings dialog (an empty template for the
// Lumbrook service) and puts it to use.
bool saveSearchEngine(Session &session, const QString &engineTemplate);
// Stores the named engines and the default (by name) and puts them to use.
bool saveSearchEngines(Session &session, const QList<SearchEngine> &engines,
                       const QString &defaultName);

// The prefixes for a base address ("http://host:port", a trailing "/" or not).
SearchServiceUrls serviceUrlsFor(const QString &base);
// Reads the base address and the engines from the settings store and sets
// them in the session; called once at start-up. Returns the engines of the
// settings that were refused, each as "name (address)".
QStringList SetSearchServiceUrls(Session &session);

// The query value for a keyword text: the part before the first "?", with
// every character other than A-Z, a-z, 0-9, "-" and "_" given as "%20", one
// each. The caller's text is not changed.
QString KeywordQuery(const QString &keywords);
