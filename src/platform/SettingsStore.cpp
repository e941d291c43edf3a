#include "SettingsStore.h"

#include <QSettings>

namespace {
const char *const Organisation = "Lumbrook";
}

QVariant SettingsStore::value(const QString &application, const QString &section,
                              const QString &key, const QVariant &defaultValue)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, Organisation, application);
    settings.beginGroup(section);
    return settings.value(key, defaultValue);
}

bool SettingsStore::save(const QString &application, const QString &section,
                         const QString &key, const QVariant &value)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, Organisation, application);
    settings.beginGroup(section);
    settings.setValue(key, value);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool SettingsStore::replaceSection(const QString &application, const QString &section,
                                   const QList<std::pair<QString, QVariant>> &values)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, Organisation, application);
    settings.remove(section);
    settings.beginGroup(section);
    for (const auto &[key, value] : values)
        settings.setValue(key, value);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}
