#pragma once

#include "core/AppConfig.h"
#include "store/StoreResult.h"

#include <QString>

// Reads the display options from the file at `path`: the defaults when it is
// missing, and what could be read before a damaged field otherwise.
AppConfigData ReadConfig(const QString &path, StoreResult &result);

// Replaces the file at `path` with one line of the six values.
StoreResult WriteConfig(const QString &path, qint16 fontSize, bool fontBold, bool reserved,
                 bool preview, const QString &spare5, const QString &spare6);
