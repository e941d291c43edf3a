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

    for (const QString &name :
         {SearchFiles, HoldingSearchFiles, SearchNotes, SearchCatNotes, HoldingCatNotes}) {
        if (!QFileInfo(at(name)).isDir())
            result.check(program.mkdir(name), StoreProblem::PrepareFolders);
    }

    for (const QString &holding : {HoldingSearchFiles, HoldingCatNotes})
        result.check(copyFileReplacing(at(ProbePage), at(holding + u'/' + ProbePage)),
                      StoreProblem::PrepareFolders);

    restoreFrom(at(HoldingSearchFiles), at(SearchFiles), result);
    restoreFrom(at(HoldingCatNotes), at(SearchCatNotes), result);
    return result;
}
