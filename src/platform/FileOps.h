#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// When the written bytes must be on the disk: before the call returns, or at
// the next syncFileSystem(), for a run of many files.
enum class Durable { Now, Later };

// Replaces the whole file: written beside it, then renamed over it, so a crash
// or a full disk leaves the old file.
bool writeFileAtomic(const QString &path, const QByteArray &data, Durable durable = Durable::Now);

// Adds the bytes at the end of the file, creating it when missing, and puts
// them on the disk; on a failure the file is cut back to what it held before.
bool appendFile(const QString &path, const QByteArray &data);

// Copies a regular file over any file of the same name, atomically.
bool copyFileReplacing(const QString &from, const QString &to, Durable durable = Durable::Now);

// Gives `from` a second name `to` where the file system allows it (no bytes
// are copied), otherwise copies it as copyFileReplacing() with Durable::Later.
// Either way, syncFileSystem() makes the result durable. Neither name may be
// a link: nothing is read or written through one.
bool linkOrCopy(const QString &from, const QString &to);

// Puts every write made so far to the file system that holds `path` on the disk.
bool syncFileSystem(const QString &path);

// The files directly in a folder (no sub-folders, no links), as paths, sorted by name.
QStringList filesIn(const QString &folder);
