#pragma once

#include "platform/FileOps.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

// The data files of a program folder (the tree and options files, and the
// files of the search, search note and category note folders), watched for
// changes made from outside the program: by a file-sync tool bringing
// another machine's changes, or by hand. Each file's stamp is kept as last
// seen; the program tells of its own writes, so that they are not taken for
// outside ones. A file replaced by a rename is seen as well as one written
// in place.
class DataWatch : public QObject
{
    Q_OBJECT
public:
    explicit DataWatch(QString folder, QObject *parent = nullptr);

    // Takes stock of every data file, then watches.
    void start();
    bool watching() const { return m_watching; }
    // A file also watched for writes in place, not only for renames.
    void follow(const QString &path);
    void unfollow(const QString &path);
    // The program wrote, moved, removed or read the file: what is there now
    // is known to it.
    void own(const QString &path);
    // Whether the file is no longer as last seen; never before start().
    bool changedOutside(const QString &path) const;

    // Looks at once at the files the events since the last look named.
    void look();

    // How long the watch lets a run of changes settle before it looks.
    static constexpr int SettleMs = 150;

signals:
    // Files changed, added or removed from outside since last seen, a moment
    // after the last event of a run. A file is reported again at a later
    // event until the program tells that it has taken it in (own()).
    void changed(const QStringList &paths);

private:
    void eventAt(const QString &path);
    // The data files a folder holds, with their inodes: in the program
    // folder itself only the tree and options files.
    QHash<QString, quint64> dataFilesIn(const QString &folder) const;
    FileStamp seenStamp(const QString &path) const;

    QString m_folder;
    QStringList m_folders;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    bool m_watching = false;
    // Per folder, each file's stamp as last seen.
    QHash<QString, QHash<QString, FileStamp>> m_seen;
    QSet<QString> m_followed;
    QSet<QString> m_pendingFolders;
    QSet<QString> m_pendingFiles;
};
