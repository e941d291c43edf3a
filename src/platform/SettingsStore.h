#pragma once

#include <QString>
#include <QList>
#include <QVariant>

#include <utility>

// The per-user key/value store, addressed by application name, section and key.
class SettingsStore
{
public:
    static QVariant value(const QString &application, const QString &section,
                          const QString &key, const QVariant &defaultValue);
    static bool save(const QString &application, const QString &section, const QString &key,
                     const QVariant &value);
    // Replaces everything the section holds with `values`, in one write.
    static bool replaceSection(const QString &application, const QString &section,
                               const QList<std::pair<QString, QVariant>> &values);
};
