#pragma once

#include "core/ServiceUrls.h"

#include <QString>

class Session;

// The setting that names the service's base address, and its default.
namespace ServiceSetting {
inline const QString Section = QStringLiteral("Settings");
inline const QString Key = QStringLiteral("SearchServiceBase");
inline const QString Default = QStringLiteral("http://localhost:8080");
} // namespace ServiceSetting

// The prefixes for a base address ("http://host:port", a trailing "/" or not).
SearchServiceUrls serviceUrlsFor(const QString &base);
// Reads the base address from the settings store and sets the prefixes of the
// session; called once at start-up.
void SetSearchServiceUrls(Session &session);

// The query value for a keyword text: the part before the first "?", with
// every character other than A-Z, a-z, 0-9, "-" and "_" given as "%20", one
// each. The caller's text is not changed.
QString KeywordQuery(const QString &keywords);
