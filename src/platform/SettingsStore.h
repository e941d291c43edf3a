#pragma once

#include <QString>
#include <QVariant>

// The per-user key/value store, addressed by application name, section and key.
class SettingsStore
{
public:
    static QVariant value(const QString &application, const QString &section,
                          const QString &key, const QVariant &defaultValue);
    static bool save(const QString &application, const QString &section, const QString &key,
                     const QVariant &value);
};
