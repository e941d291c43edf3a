#pragma once

#include <QString>

// Titles of the error messages that every subsystem shares.
namespace MessageTitles {
inline const QString Serious = QStringLiteral("Serious Program Error");
inline const QString Critical = QStringLiteral("Critical Program Error");
} // namespace MessageTitles
