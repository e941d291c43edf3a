#pragma once

#include "core/AppConfig.h"
#include "store/StoreResult.h"

#include <QString>

class DataFolder;

// Reads the display options from "ConfigSEARCH.dat" of the program folder
// `data`: the defaults when it is missing, and what could be read before a
// damaged field otherwise.
AppConfigData ReadConfig(DataFolder &data, StoreResult &result);

// Replaces that file with one line of the six values.
StoreResult WriteConfig(const DataFolder &data, qint16 fontSize, bool fontBold, bool reserved,
                 bool preview, const QString &spare5, const QString &spare6);
