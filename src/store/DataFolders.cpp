#include "DataFolders.h"

#include "core/DataFolder.h"
#include "platform/FileOps.h"
#include "store/TextRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString DataFiles::searchFilePath(const QString &folder, const QString &key)
{
    return folder + u'/' + SearchFiles + u'/' + key + QStringLiteral(".dat");
}

QString DataFiles::categoryNotesName(const QString &key)
{
    QString copy = key;
    return SafeFileName(copy) + QStringLiteral(".dat");
}

bool writeDataFile(const DataFolder &data, const QString &path, const QByteArray &bytes,
                   Durable durable)
{
    const QString target = data.within(path);
    return !target.isEmpty() && writeFileAtomic(target, bytes, durable);
}

bool copyDataFile(const DataFolder &data, const QString &from, const QString &to)
{
    const QString source = data.within(from);
    return !source.isEmpty() && copyIntoDataFile(data, source, to);
}

bool copyIntoDataFile(const DataFolder &data, const QString &from, const QString &to,
                      const PieceCheck &eachPiece)
{
    const QString target = data.within(to);
    return !target.isEmpty() && copyFileReplacing(from, target, Durable::Now, eachPiece);
}

namespace {

// Copies every file of a holding folder back into its data folder. A data file
// leaves the holding folder once it is safely back, so that an old copy never
// overwrites a newer file at a later start; one that could not be copied stays.
void restoreFrom(const QString &holding, const QString &data, StoreResult &result)
{
    // Every file is copied back, the copies made durable at once, and only
    // then the held files removed.
    QStringList restored;
    for (const QString &path : filesIn(holding)) {
        const QString name = QFileInfo(path).fileName();
        if (result.check(linkOrCopy(path, data + u'/' + name), StoreProblem::PrepareFolders)
            && name != DataFiles::ProbePage)
            restored << path;
    }
    if (restored.isEmpty() || !result.check(syncFileSystem(data), StoreProblem::PrepareFolders))
        return;
    for (const QString &path : std::as_const(restored))
        result.check(QFile::remove(path), StoreProblem::PrepareFolders);
}

} // namespace

StoreResult PrepareDataFolders(const DataFolder &data)
{
    using namespace DataFiles;
    StoreResult result;
    const QDir program(data.path());
    const auto at = [&](const QString &name) { return program.filePath(name); };

    // A link in place of a folder leads outside, or elsewhere inside: it is
    // neither filled nor emptied. A file in the way fails each step on its own.
    const auto usable = [&](const QString &name) { return !QFileInfo(at(name)).isSymLink(); };
    for (const QString &name :
         {SearchFiles, HoldingSearchFiles, SearchNotes, SearchCatNotes, HoldingCatNotes}) {
        const QFileInfo info(at(name));
        if (info.isSymLink() || (info.exists() && !info.isDir()))
            result.check(false, StoreProblem::PrepareFolders);
        else if (!info.exists())
            result.check(program.mkdir(name), StoreProblem::PrepareFolders);
    }

    for (const QString &holding : {HoldingSearchFiles, HoldingCatNotes}) {
        if (usable(holding))
            result.check(copyDataFile(data, at(ProbePage), at(holding + u'/' + ProbePage)),
                         StoreProblem::PrepareFolders);
    }

    if (usable(HoldingSearchFiles) && usable(SearchFiles))
        restoreFrom(at(HoldingSearchFiles), at(SearchFiles), result);
    if (usable(HoldingCatNotes) && usable(SearchCatNotes))
        restoreFrom(at(HoldingCatNotes), at(SearchCatNotes), result);
    return result;
}
