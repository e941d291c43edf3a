#include "DataFolders.h"

#include "core/MessageTitles.h"
#include "platform/ErrorTrap.h"
#include "platform/FileOps.h"
#include "store/TextRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString DataFiles::searchFilePath(const QString &key)
{
    return SearchFiles + u'/' + key + QStringLiteral(".dat");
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
void restoreFrom(const QString &holding, const QString &data, const ErrorTrap &trap)
{
    // Every file is copied back, the copies made durable at once, and only
    // then the held files removed.
    QStringList restored;
    for (const QString &path : filesIn(holding)) {
        const QString name = QFileInfo(path).fileName();
        if (trap.step([&] { return linkOrCopy(path, data + u'/' + name); })
            && name != DataFiles::ProbePage)
            restored << path;
    }
    if (restored.isEmpty() || !trap.step([&] { return syncFileSystem(data); }))
        return;
    for (const QString &path : std::as_const(restored))
        trap.step([&] { return QFile::remove(path); });
}

} // namespace

void PrepareDataFolders()
{
    using namespace DataFiles;
    const ErrorTrap trap(QStringLiteral("Problem preparing data folders."),
                         MessageTitles::Serious);

    for (const QString &folder :
         {SearchFiles, HoldingSearchFiles, SearchNotes, SearchCatNotes, HoldingCatNotes}) {
        if (!QFileInfo(folder).isDir())
            trap.step([&] { return QDir().mkdir(folder); });
    }

    trap.step([] { return copyFileReplacing(ProbePage, HoldingSearchFiles + u'/' + ProbePage); });
    trap.step([] { return copyFileReplacing(ProbePage, HoldingCatNotes + u'/' + ProbePage); });

    restoreFrom(HoldingSearchFiles, SearchFiles, trap);
    restoreFrom(HoldingCatNotes, SearchCatNotes, trap);
}
