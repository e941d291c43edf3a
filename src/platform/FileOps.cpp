#include "FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
thread_local QString fileProblem;

// False, with the reason kept for lastFileProblem().
bool failed(const QString &reason)
{
    fileProblem = reason;
    return false;
}
bool failedWithErrno()
{
    return failed(QString::fromLocal8Bit(std::strerror(errno)));
}

// A new name in a folder, or a rename over an old one, is on the disk only
// once the folder itself is.
bool syncFolderOf(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return failedWithErrno();
    const bool synced = ::fsync(fd) == 0 || failedWithErrno();
    ::close(fd);
    return synced;
}
} // namespace

QString lastFileProblem()
{
    return fileProblem;
}

void noteFileProblem(const QString &reason)
{
    fileProblem = reason;
}

namespace {
// A file written in full beside its target renamed over it. commit() takes no
// notice of a failing flush or sync (a full disk): it would rename a cut-short
// file over the old one, so both are checked first.
bool commitSaved(QSaveFile &file, const QString &path, Durable durable)
{
    if (!file.flush()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return failed(why);
    }
    if (durable == Durable::Now && ::fsync(file.handle()) != 0) {
        failedWithErrno();
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return failed(file.errorString());
    // The rename itself must survive a power cut.
    return durable == Durable::Later || syncFolderOf(QFileInfo(path).canonicalFilePath());
}
} // namespace

bool writeFileAtomic(const QString &path, const QByteArray &data, Durable durable)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    if (file.write(data) != data.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return failed(why);
    }
    return commitSaved(file, path, durable);
}

bool appendFile(const QString &path, const QByteArray &data)
{
    // Unbuffered, so that nothing is left to be written after a failure.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return failed(file.errorString());
    const qint64 before = file.size();
    // On the disk before the call returns, as a replacing write is; a file
    // just made has its name in its folder synchronised too.
    if (file.write(data) == data.size() && ::fsync(file.handle()) == 0
        && (before > 0 || syncFolderOf(QFileInfo(path).canonicalFilePath())))
        return true;
    const QString why = file.error() != QFileDevice::NoError ? file.errorString()
                                                             : QString::fromLocal8Bit(std::strerror(errno));
    // No half line stays behind.
    file.resize(before);
    return failed(why);
}

bool copyFileReplacing(const QString &from, const QString &to, Durable durable,
                       const PieceCheck &eachPiece)
{
    QFile source;
    const FileRead opened = openRegularFile(from, std::numeric_limits<qint64>::max(), source);
    if (!opened.ok())
        return failed(opened.reason);
    QSaveFile file(to);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    const auto stop = [&file](const QString &why) {
        file.cancelWriting();
        return failed(why);
    };
    QByteArray piece(CopyPieceBytes, Qt::Uninitialized);
    qint64 copied = 0;
    for (;;) {
        const qint64 n = source.read(piece.data(), piece.size());
        if (n < 0)
            return stop(source.errorString());
        copied += n;
        const QByteArrayView read(piece.constData(), n);
        // The end is shown as a piece of no bytes.
        if (eachPiece && !eachPiece(read, copied))
            return stop(QStringLiteral("the copy was stopped"));
        if (n == 0)
            break;
        if (file.write(piece.constData(), n) != n)
            return stop(file.errorString());
    }
    return commitSaved(file, to, durable);
}

bool linkOrCopy(const QString &from, const QString &to)
{
    if (QFileInfo(from).isSymLink() || QFileInfo(to).isSymLink())
        return false;
    if (QFileInfo(from).isFile()
        && ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    // A name already taken, or a file system without links (FAT, for one).
    return copyFileReplacing(from, to, Durable::Later);
}

bool syncFileSystem(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::syncfs(fd) == 0;
    ::close(fd);
    return synced;
}

QStringList filesIn(const QString &folder)
{
    QStringList paths;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QString &name : names)
        paths << dir.filePath(name);
    return paths;
}

bool readRestOf(QFile &file, QByteArray &bytes)
{
    constexpr qint64 HugePage = 2 * 1024 * 1024;
    const qint64 size = file.size() - file.pos();
    if (size < 2 * HugePage || file.isSequential()) {
        bytes = file.readAll();
        return file.error() == QFileDevice::NoError;
    }
    bytes = QByteArray(size, Qt::Uninitialized);
    // Asked before the pages are touched; the whole huge pages inside only.
    const auto from = (quintptr(bytes.data()) + HugePage - 1) & ~quintptr(HugePage - 1);
    const auto to = (quintptr(bytes.data()) + quintptr(size)) & ~quintptr(HugePage - 1);
    if (to > from)
        ::madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
    qint64 done = 0;
    while (done < size) {
        const qint64 n = file.read(bytes.data() + done, size - done);
        if (n <= 0)
            break;
        done += n;
    }
    // A file that shrank meanwhile gives what it still held.
    bytes.truncate(done);
    if (file.error() != QFileDevice::NoError)
        return false;
    // One that grew gives the rest as well.
    const QByteArray more = file.readAll();
    bytes += more;
    return file.error() == QFileDevice::NoError;
}

namespace {
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return S_ISREG(mode) ? QString() : QStringLiteral("not a file");
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

QString notAFile(const QString &path)
{
    struct stat info;
    // Nothing there, or nothing to be learnt: the write itself will say.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return kindOf(info.st_mode);
}

FileRead openRegularFile(const QString &path, qint64 maxBytes, QFile &file)
{
    FileRead result;
    // Opened without waiting, so that a pipe with no writer does not hold us,
    // and only then asked what it is: nothing can be swapped in between.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.reason = systemReason(errno);
        // A socket cannot be opened at all: say what it is.
        if (const QString kind = notAFile(path); !kind.isEmpty()) {
            result.outcome = FileRead::NotAFile;
            result.reason = kind;
        }
        return result;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        result.reason = systemReason(errno);
    } else if (const QString kind = kindOf(info.st_mode); !kind.isEmpty()) {
        result.outcome = FileRead::NotAFile;
        result.reason = kind;
    } else if (info.st_size > maxBytes) {
        result.outcome = FileRead::TooLarge;
    } else if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        result.outcome = FileRead::Read;
        return result;
    } else {
        result.reason = file.errorString();
    }
    ::close(fd);
    return result;
}

FileRead readRegularFile(const QString &path, qint64 maxBytes)
{
    QFile file;
    FileRead result = openRegularFile(path, maxBytes, file);
    if (!result.ok())
        return result;
    if (!readRestOf(file, result.bytes)) {
        result.outcome = FileRead::Unreadable;
        result.reason = file.errorString();
    } else if (result.bytes.size() > maxBytes) {
        result.outcome = FileRead::TooLarge; // it grew while read
    }
    if (!result.ok())
        result.bytes.clear();
    return result;
}

FileBytes::FileBytes(const QString &path) : m_file(path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile() || !m_file.open(QIODevice::ReadOnly))
        return;
    const qint64 size = m_file.size();
    if (uchar *mapped = size > 0 ? m_file.map(0, size) : nullptr) {
        m_bytes = QByteArrayView(reinterpret_cast<const char *>(mapped), size);
    } else {
        m_read = m_file.readAll();
        m_bytes = m_read;
    }
    m_ok = m_file.error() == QFileDevice::NoError;
}

FileStamp fileStamp(const QString &path)
{
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    const auto nanoseconds = [](const timespec &t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return {qint64(info.st_size), quint64(info.st_ino), nanoseconds(info.st_mtim),
            nanoseconds(info.st_ctim)};
}

QHash<QString, quint64> inodesIn(const QString &folder)
{
    QHash<QString, quint64> inodes;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return inodes;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_type == DT_DIR)
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            inodes.insert(name, quint64(entry->d_ino));
    }
    ::closedir(dir);
    return inodes;
}
