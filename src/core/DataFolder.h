#pragma once

#include <QSet>
#include <QString>

// The program folder that holds the data files, and the files in it that this
// run failed to read. Such a file is not replaced until it has been read: what
// was written from an empty stand-in would wipe out what it holds.
class DataFolder
{
public:
    // `path`: absolute.
    explicit DataFolder(QString path) : m_path(std::move(path)) {}
    DataFolder(const DataFolder &) = delete;
    DataFolder &operator=(const DataFolder &) = delete;

    const QString &path() const { return m_path; }
    // A file or folder of it, by its relative name.
    QString file(const QString &relative) const { return m_path + u'/' + relative; }

    // Where a data file (absolute path) is read and written: the file itself,
    // or the target of a link that stays inside the program folder. Empty
    // when the way leads outside: a linked folder on the way, or a link whose
    // target is elsewhere or missing. Nothing is read or written there.
    QString within(const QString &file) const;
    // Whether the folder (absolute path) is a real folder of the program
    // folder, reached through no link.
    bool isOwnFolder(const QString &folder) const;

    // Files by absolute path.
    void readFailed(const QString &file) { m_unread.insert(file); }
    void readDone(const QString &file) { m_unread.remove(file); }
    bool isUnread(const QString &file) const { return m_unread.contains(file); }

private:
    // The folder's canonical path when it is a real folder of the program
    // folder, reached through no link; empty otherwise.
    QString ownFolderPath(const QString &folder) const;

    QString m_path;
    QSet<QString> m_unread;
};
