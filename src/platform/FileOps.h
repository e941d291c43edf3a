#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Replaces the whole file: written beside it, then renamed over it, so a crash
// or a full disk leaves the old file.
bool writeFileAtomic(const QString &path, const QByteArray &data);

// Adds the bytes at the end of the file, creating it when missing; on a
// failure the file is cut back to what it held before.
bool appendFile(const QString &path, const QByteArray &data);

// Copies a regular file over any file of the same name, atomically.
bool copyFileReplacing(const QString &from, const QString &to);

// The files directly in a folder (no sub-folders), as paths, sorted by name.
QStringList filesIn(const QString &folder);
