/*
 * Finds out which data files changed without the program's doing. Watcher events only note a file
 * or folder as pending and restart a timer; when it runs out, look() picks candidates, drops those
 * whose stamp still matches m_seen, and emits the rest in one signal. The program has to call
 * own() after its own reads and writes, because look() records no new stamps itself.
 */
#include "DataWatch.h"

#include "store/DataFolders.h"

#include <QFileInfo>

namespace {
// A path as its folder and its name.
std::pair<QString, QString> split(const QString &path)
{
    // The folder part is the key into m_seen, so a path must be spelled as the constructor builds
    // it, with '/' and the same prefix, or its stamp lands where look() does not search.
    const qsizetype slash = path.lastIndexOf(u'/');
    return {path.left(slash), path.mid(slash + 1)};
}
} // namespace

DataWatch::DataWatch(QString folder, QObject *parent)
    : QObject(parent), m_folder(std::move(folder))
{
    using namespace DataFiles;
    m_folders = {m_folder, m_folder + u'/' + SearchFiles, m_folder + u'/' + SearchNotes,
                 m_folder + u'/' + SearchCatNotes};
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &DataWatch::look);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString &path) {
        m_pendingFolders.insert(path);
        // Each event restarts the single shot: events at 0, 100 and 200 ms give one look at about
        // 350 ms.
        m_settle.start();
    });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DataWatch::eventAt);
}

QHash<QString, quint64> DataWatch::dataFilesIn(const QString &folder) const
{
    QHash<QString, quint64> files = inodesIn(folder);
    for (auto it = files.begin(); it != files.end();) {
        const bool data = folder == m_folder
                              ? it.key() == DataFiles::TreeFile || it.key() == DataFiles::ConfigFile
                              : it.key().endsWith(QLatin1String(".dat"));
        it = data ? std::next(it) : files.erase(it);
    }
    return files;
}

void DataWatch::start()
{
    if (m_watching)
        return;
    // The inode alone of each file, from one read of its folder: a look
    // compares no more. Files the program reads or writes get a whole stamp.
    for (const QString &folder : std::as_const(m_folders)) {
        QHash<QString, FileStamp> &seen = m_seen[folder];
        const QHash<QString, quint64> files = dataFilesIn(folder);
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            FileStamp stamp;
            stamp.inode = it.value();
            seen.insert(it.key(), stamp);
        }
    }
    m_followed << m_folder + u'/' + DataFiles::TreeFile << m_folder + u'/' + DataFiles::ConfigFile;
    // Runs while m_watching is still false, so own() only replaces the inode-only stamps with full
    // ones here; the file watches are added below.
    for (const QString &path : std::as_const(m_followed))
        own(path);
    m_watcher.addPaths(m_folders);
    m_watching = true;
    for (const QString &path : std::as_const(m_followed)) {
        if (QFileInfo::exists(path))
            m_watcher.addPath(path);
    }
}

void DataWatch::follow(const QString &path)
{
    m_followed.insert(path);
    if (m_watching && QFileInfo::exists(path))
        m_watcher.addPath(path);
}

void DataWatch::unfollow(const QString &path)
{
    if (m_followed.remove(path))
        m_watcher.removePath(path);
}

void DataWatch::own(const QString &path)
{
    const auto [folder, name] = split(path);
    const FileStamp stamp = fileStamp(path);
    // A negative size means there is no file. Forgetting its name keeps look() from taking the
    // program's own removal for an outside one.
    if (stamp.size < 0)
        m_seen[folder].remove(name);
    else
        m_seen[folder].insert(name, stamp);
    // A file written anew by a rename is watched again.
    if (m_watching && stamp.size >= 0 && m_followed.contains(path)
        && !m_watcher.files().contains(path))
        m_watcher.addPath(path);
}

FileStamp DataWatch::seenStamp(const QString &path) const
{
    const auto [folder, name] = split(path);
    return m_seen.value(folder).value(name);
}

bool DataWatch::changedOutside(const QString &path) const
{
    return m_watching && fileStamp(path) != seenStamp(path);
}

void DataWatch::eventAt(const QString &path)
{
    m_pendingFiles.insert(path);
    m_settle.start();
}

void DataWatch::look()
{
    QSet<QString> candidates = m_pendingFiles;
    for (const QString &folder : std::as_const(m_pendingFolders)) {
        // Added, replaced or removed: another name, or another inode.
        const QHash<QString, quint64> files = dataFilesIn(folder);
        const QHash<QString, FileStamp> &seen = m_seen[folder];
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            const auto before = seen.constFind(it.key());
            if (before == seen.cend() || before->inode != it.value())
                candidates.insert(folder + u'/' + it.key());
        }
        // A name seen before but gone from the folder is a removal, which the loop over the
        // present files cannot find.
        for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
            if (!files.contains(it.key()))
                candidates.insert(folder + u'/' + it.key());
        }
    }
    m_pendingFiles.clear();
    m_pendingFolders.clear();

    // Reported as changed until the program takes the file in (own()).
    QStringList changedPaths;
    for (const QString &path : std::as_const(candidates)) {
        // Compares with the disk as it is now: a file the program wrote and passed to own() during
        // the wait also raised an event, but its stamp matches and it is dropped.
        if (changedOutside(path))
            changedPaths << path;
    }
    // A followed file replaced by a rename lost its watch.
    const QStringList watched = m_watcher.files();
    for (const QString &path : std::as_const(m_followed)) {
        if (!watched.contains(path) && QFileInfo::exists(path))
            m_watcher.addPath(path);
    }
    if (!changedPaths.isEmpty()) {
        // The candidates come from a set without a fixed order; sorting makes the reported order
        // repeatable.
        changedPaths.sort();
        emit changed(changedPaths);
    }
}
