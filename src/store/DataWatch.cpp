#include "DataWatch.h"

#include "store/DataFolders.h"

#include <QDir>
#include <QFileInfo>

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
        m_settle.start();
    });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DataWatch::eventAt);
}

QStringList DataWatch::dataFilesIn(const QString &folder) const
{
    if (folder == m_folder) {
        QStringList files;
        for (const QString &name : {DataFiles::TreeFile, DataFiles::ConfigFile}) {
            if (QFileInfo::exists(m_folder + u'/' + name))
                files << m_folder + u'/' + name;
        }
        return files;
    }
    QStringList files;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.dat")}, QDir::Files);
    files.reserve(names.size());
    for (const QString &name : names)
        files << folder + u'/' + name;
    return files;
}

void DataWatch::start()
{
    if (m_watching)
        return;
    for (const QString &folder : std::as_const(m_folders)) {
        for (const QString &path : dataFilesIn(folder))
            m_seen.insert(path, fileStamp(path));
    }
    m_watcher.addPaths(m_folders);
    m_watcher.addPath(m_folder + u'/' + DataFiles::TreeFile);
    m_watcher.addPath(m_folder + u'/' + DataFiles::ConfigFile);
    m_followed << m_folder + u'/' + DataFiles::TreeFile << m_folder + u'/' + DataFiles::ConfigFile;
    for (const QString &path : std::as_const(m_followed))
        m_watcher.addPath(path);
    m_watching = true;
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
    const FileStamp stamp = fileStamp(path);
    if (stamp.size < 0)
        m_seen.remove(path);
    else
        m_seen.insert(path, stamp);
    // A file written anew by a rename is watched again.
    if (m_watching && m_followed.contains(path) && stamp.size >= 0
        && !m_watcher.files().contains(path))
        m_watcher.addPath(path);
}

bool DataWatch::changedOutside(const QString &path) const
{
    return m_watching && fileStamp(path) != m_seen.value(path);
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
        const QStringList files = dataFilesIn(folder);
        candidates.unite(QSet<QString>(files.begin(), files.end()));
        // Those that went.
        const QString prefix = folder + u'/';
        for (auto it = m_seen.cbegin(); it != m_seen.cend(); ++it) {
            if (it.key().startsWith(prefix) && it.key().indexOf(u'/', prefix.size()) < 0)
                candidates.insert(it.key());
        }
    }
    m_pendingFiles.clear();
    m_pendingFolders.clear();

    // Reported as changed until the program takes the file in (own()).
    QStringList changedPaths;
    for (const QString &path : std::as_const(candidates)) {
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
        changedPaths.sort();
        emit changed(changedPaths);
    }
}
