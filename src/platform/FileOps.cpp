#include "FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

bool writeFileAtomic(const QString &path, const QByteArray &data, Durable durable)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // commit() takes no notice of a failing flush or sync (a full disk): it
    // would rename a cut-short file over the old one. Both are checked first.
    if (file.write(data) != data.size() || !file.flush()
        || (durable == Durable::Now && ::fsync(file.handle()) != 0)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool appendFile(const QString &path, const QByteArray &data)
{
    // Unbuffered, so that nothing is left to be written after a failure.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const qint64 before = file.size();
    // On the disk before the call returns, as a replacing write is.
    if (file.write(data) == data.size() && ::fsync(file.handle()) == 0)
        return true;
    // No half line stays behind.
    file.resize(before);
    return false;
}

bool copyFileReplacing(const QString &from, const QString &to, Durable durable)
{
    QFile source(from);
    if (!QFileInfo(from).isFile() || !source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return false;
    return writeFileAtomic(to, data, durable);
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
