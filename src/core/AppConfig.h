#pragma once

#include <QtGlobal>

// The display options kept in "ConfigSEARCH.dat".
struct AppConfigData
{
    qint16 FontSize = 12;
    bool FontBold = false;
    bool ReservedFlag = false;
    bool PreviewResults = true;

    bool operator==(const AppConfigData &) const = default;
};
