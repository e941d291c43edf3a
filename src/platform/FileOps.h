#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// When the written bytes must be on the disk: before the call returns, or at
// the next syncFileSystem(), for a run of many files.
enum class Durable { Now, Later };

// Replaces the whole file: written beside it, then renamed over it, so a crash
// or a full disk leaves the old file. With Durable::Now the file and then its
// folder are synchronised, so that a power cut loses neither the bytes nor
// the rename.
bool writeFileAtomic(const QString &path, const QByteArray &data, Durable durable = Durable::Now);

// Adds the bytes at the end of the file, creating it when missing, and puts
// them on the disk; on a failure the file is cut back to what it held before.
bool appendFile(const QString &path, const QByteArray &data);

// Sees each piece of a file as it is copied, with the number of bytes copied
// so far, and once more with no bytes at the end; says no to stop the copy.
using PieceCheck = std::function<bool(QByteArrayView piece, qint64 copied)>;
constexpr qsizetype CopyPieceBytes = 4 * 1024 * 1024;

// Copies a regular file over any file of the same name, atomically, piece by
// piece. A copy that `eachPiece` stops leaves the target as it was.
bool copyFileReplacing(const QString &from, const QString &to, Durable durable = Durable::Now,
                       const PieceCheck &eachPiece = {});

// Gives `from` a second name `to` where the file system allows it (no bytes
// are copied), otherwise copies it as copyFileReplacing() with Durable::Later.
// Either way, syncFileSystem() makes the result durable. Neither name may be
// a link: nothing is read or written through one.
bool linkOrCopy(const QString &from, const QString &to);

// Why the last file operation of this thread that failed did, in the
// system's words ("Permission denied"); `noteFileProblem` records a reason of
// the caller's own.
QString lastFileProblem();
void noteFileProblem(const QString &reason);

// Puts every write made so far to the file system that holds `path` on the disk.
bool syncFileSystem(const QString &path);

// The files directly in a folder (no sub-folders, no links), as paths, sorted by name.
QStringList filesIn(const QString &folder);

// What stands at a path instead of a file: "a folder", "a named pipe", "a
// device" or "a socket". Empty for a regular file and for a name not taken; a
// link counts as what it leads to. Only the kind is asked, so a pipe or a
// device is never opened.
QString notAFile(const QString &path);

// What a file is at one moment: any write to it, or another file renamed into
// its place, gives another stamp, even with the time of the old one. A
// missing file has the default stamp.
struct FileStamp
{
    qint64 size = -1;
    quint64 inode = 0;
    qint64 modified = 0; // nanoseconds
    qint64 changed = 0;  // nanoseconds; no program sets it back
    bool operator==(const FileStamp &) const = default;
};
FileStamp fileStamp(const QString &path);
// The names of what a folder holds directly (but its sub-folders), with their
// inode numbers: one read of the folder, no look at each file. A file
// replaced by a rename has another number.
QHash<QString, quint64> inodesIn(const QString &folder);

// The rest of an open file, read into one buffer. A large buffer asks the
// system for huge pages: the faults of fresh memory and the misses of the
// address cache that dominate reading and scanning a large file drop by a
// factor of ten.
bool readRestOf(QFile &file, QByteArray &bytes);

// A regular file read whole, or why not. Anything else (a pipe, a device) is
// refused without waiting on it, and so is a file larger than the limit.
struct FileRead
{
    enum Outcome { Read, NotAFile, TooLarge, Unreadable };
    Outcome outcome = Unreadable;
    QByteArray bytes;
    QString reason; // what stands there instead, or the system's reason
    bool ok() const { return outcome == Read; }
};
FileRead readRegularFile(const QString &path, qint64 maxBytes);
// The same checks, and the file left open in `file` to be read piece by piece.
FileRead openRegularFile(const QString &path, qint64 maxBytes, QFile &file);

// A regular file's bytes, mapped where it can be and read otherwise, so that a
// large file costs no fresh memory of its own. A pipe or a device is never
// opened: it would block for ever.
class FileBytes
{
public:
    explicit FileBytes(const QString &path);
    FileBytes(const FileBytes &) = delete;
    FileBytes &operator=(const FileBytes &) = delete;

    bool ok() const { return m_ok; }
    QByteArrayView bytes() const { return m_bytes; }

private:
    QFile m_file;
    QByteArray m_read;
    QByteArrayView m_bytes;
    bool m_ok = false;
};
