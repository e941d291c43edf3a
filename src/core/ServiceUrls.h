#pragma once

#include <QList>
#include <QString>

// A search engine with a name: an address template in the OpenSearch style,
// with "{searchTerms}" where the keywords go.
struct SearchEngine
{
    QString name;
    QString address;
    bool operator==(const SearchEngine &) const = default;
};

// Where searches go. The Lumbrook service: two address prefixes, its base
// address (a setting) followed by a fixed path and the query key. Or, when
// `EngineTemplate` is set, the default engine's address template, for results
// and preview. `Engines` are the named engines offered beside the service; a
// search that names one runs there.
struct SearchServiceUrls
{
    QString ResultsQueryPrefix;
    QString PreviewQueryPrefix;
    QString EngineTemplate;
    QList<SearchEngine> Engines;
};

// The name the Lumbrook service goes by among the engines.
inline const QString LumbrookServiceName = QStringLiteral("Lumbrook service");
