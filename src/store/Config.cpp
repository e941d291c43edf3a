/*
 * Carries the display options between their record file and an AppConfigData. Reading joins the
 * fields of all records into one row and takes them by position, so ReadConfig and WriteConfig
 * must keep the same order: size, three booleans, two texts. The two texts are written but not
 * loaded; reading only requires that they are there.
 */
#include "Config.h"

#include "core/DataFolder.h"
#include "store/DataFolders.h"
#include "store/RecordFile.h"

#include <QFileInfo>

AppConfigData ReadConfig(DataFolder &data, StoreResult &result)
{
    const QString path = data.file(DataFiles::ConfigFile);
    AppConfigData config;
    if (!QFileInfo::exists(path))
        return config;

    QList<Record> records;
    if (!result.check(readRecordFile(path, records, nullptr, &data), StoreProblem::LoadConfig))
        return config;
    QStringList fields;
    bool complete = true;
    // Six values spread over two records read the same as in one, but a single incomplete record
    // fails the whole file.
    for (const Record &record : std::as_const(records)) {
        fields += record.fields;
        complete &= record.complete;
    }

    // Fields are read in order; the first that fails stops the reading, and
    // what was read before it stays.
    auto readAll = [&]() -> bool {
        const std::optional<qint16> size = parseInt16(fields.value(0));
        if (fields.size() < 1 || !size || *size < MinimumFontSize || *size > MaximumFontSize)
            return false;
        config.FontSize = *size;
        bool *flags[] = {&config.FontBold, &config.ReservedFlag, &config.PreviewResults};
        // Flag i sits in field i + 1. With only a valid size and one valid boolean, i = 1 fails
        // because 2 < 3: FontSize and FontBold are set, the other two flags keep their defaults.
        for (int i = 0; i < 3; ++i) {
            const std::optional<bool> value = parseBoolean(fields.value(i + 1));
            if (fields.size() < i + 2 || !value)
                return false;
            *flags[i] = *value;
        }
        return fields.size() >= 6 && complete;
    };
    result.check(readAll(), StoreProblem::LoadConfig);
    return config;
}

StoreResult WriteConfig(const DataFolder &data, qint16 fontSize, bool fontBold, bool reserved,
                        bool preview, const QString &spare5, const QString &spare6)
{
    const QString line = RecordLine()
                             .number(fontSize)
                             .boolean(fontBold)
                             .boolean(reserved)
                             .boolean(preview)
                             .text(spare5)
                             .text(spare6)
                             .toString();
    if (!writeRecordFile(data, data.file(DataFiles::ConfigFile), {line}))
        return StoreProblem::SaveConfig;
    return {};
}
