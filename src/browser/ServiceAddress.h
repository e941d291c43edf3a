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
} // namespace ServiceSetting

// Well-known engines' templates, offered in the settings.
const QStringList &knownEngineTemplates();
// An http or https address template that holds "{searchTerms}".
bool isEngineTemplate(const QString &text);
// The address a template engine is sent: the keyword text cut before its
// first "?", percent-encoded as UTF-8, in place of "{searchTerms}".
QString templateAddress(const QString &engineTemplate, const QString &keywords);
// The results and preview addresses of a keyword text on the engine in use.
QString resultsAddress(const SearchServiceUrls &urls, const QString &keywords);
QString previewAddress(const SearchServiceUrls &urls, const QString &keywords);
// The engine in use, as the About window and the help name it.
QString engineDescription(const SearchServiceUrls &urls);
// Stores the engine chosen in the settings dialog (an empty template for the
// Lumbrook service) and puts it to use.
bool saveSearchEngine(Session &session, const QString &engineTemplate);

// The prefixes for a base address ("http://host:port", a trailing "/" or not).
SearchServiceUrls serviceUrlsFor(const QString &base);
// Reads the base address from the settings store and sets the prefixes of the
// session; called once at start-up.
void SetSearchServiceUrls(Session &session);

// The query value for a keyword text: the part before the first "?", with
// every character other than A-Z, a-z, 0-9, "-" and "_" given as "%20", one
// each. The caller's text is not changed.
QString KeywordQuery(const QString &keywords);
