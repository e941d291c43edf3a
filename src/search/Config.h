#pragma once

#include <QString>

// The display options kept in "ConfigSEARCH.dat".
struct AppConfigData
{
    qint16 FontSize = 12;
    bool FontBold = false;
    bool ReservedFlag = false;
    bool PreviewResults = true;
};

// Fills the process-wide AppConfig from the file at `path`; defaults when it is missing.
void ReadConfig(const QString &path);

// Replaces the file at `path` with one line of the six values.
void WriteConfig(const QString &path, qint16 fontSize, bool fontBold, bool reserved,
                 bool preview, const QString &spare5, const QString &spare6);
