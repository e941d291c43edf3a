#pragma once

#include <QString>

// Where searches go. The Lumbrook service: two address prefixes, its base
// address (a setting) followed by a fixed path and the query key. Or, when
// `EngineTemplate` is set, an engine's address template in the OpenSearch
// style, with "{searchTerms}" where the keywords go, for results and preview.
struct SearchServiceUrls
{
    QString ResultsQueryPrefix;
    QString PreviewQueryPrefix;
    QString EngineTemplate;
};
