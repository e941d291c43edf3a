#pragma once

#include <QString>

// The two address prefixes on the web search service: its base address (a
// setting) followed by a fixed path and the query key.
struct SearchServiceUrls
{
    QString ResultsQueryPrefix;
    QString PreviewQueryPrefix;
};
