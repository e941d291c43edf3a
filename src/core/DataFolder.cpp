/*
 * Decides whether a path really lies in the program folder, by comparing canonical paths with the
 * ones expected. Each refusal is an empty string, which callers must test for.
 */
#include "DataFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {
bool isInside(const QString &path, const QString &root)
{
    // The slash test keeps a sibling out: \"/data2/a\" starts with \"/data\" but has \"2\" where
    // the slash must be.
    return path.size() > root.size() && path.startsWith(root) && path[root.size()] == u'/';
}
} // namespace

QString DataFolder::ownFolderPath(const QString &folder) const
{
    const QString root = QFileInfo(m_path).canonicalFilePath();
    const QString relative = QDir(m_path).relativeFilePath(folder);
    // relativeFilePath stays absolute when there is no relative way, as between two Windows
    // drives.
    if (root.isEmpty() || relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative))
        return {};
    const QFileInfo info(folder);
    const bool itself = relative.isEmpty() || relative == QLatin1String(".");
    const QString expected = itself ? root : root + u'/' + relative;
    // A link anywhere on the way makes the canonical path differ.
    return info.isDir() && info.canonicalFilePath() == expected ? expected : QString();
}

bool DataFolder::isOwnFolder(const QString &folder) const
{
    return !ownFolderPath(folder).isEmpty();
}

QString DataFolder::within(const QString &file) const
{
    const QFileInfo info(file);
    const QString folder = ownFolderPath(info.absolutePath());
    if (folder.isEmpty())
        return {};
    // A file that does not exist yet passes here, so it can be created.
    if (!info.isSymLink())
        return folder + u'/' + info.fileName();
    const QString target = info.canonicalFilePath();
    return isInside(target, QFileInfo(m_path).canonicalFilePath()) ? target : QString();
}
