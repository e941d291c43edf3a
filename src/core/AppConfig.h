#pragma once

#include <QtGlobal>

// Font sizes a screen can show; a size outside them in the file is unreadable.
inline constexpr qint16 MinimumFontSize = 1;
inline constexpr qint16 MaximumFontSize = 72;

// The display options kept in "ConfigSEARCH.dat".
struct AppConfigData
{
    qint16 FontSize = 12;
    bool FontBold = false;
    bool ReservedFlag = false;
    bool PreviewResults = true;

    bool operator==(const AppConfigData &) const = default;
};
