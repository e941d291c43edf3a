#include "BrowserDetect.h"

#include "core/ProcessState.h"
#include "core/MessageTitles.h"
#include "platform/ErrorTrap.h"
#include "platform/FileOps.h"
#include "store/DataFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace {

QString execProgramOf(const QString &desktopFile)
{
    QFile file(desktopFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    bool inEntry = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (inEntry && line.startsWith(QLatin1String("Exec="))) {
            const QStringList words = QProcess::splitCommand(line.mid(5));
            return words.value(0);
        }
    }
    return {};
}

} // namespace

std::optional<QString> lookupHtmlAssociation()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit
        || query.exitCode() != 0)
        return std::nullopt;
    const QString desktopId = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    if (desktopId.isEmpty())
        return std::nullopt;
    const QString desktopFile =
        QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId);
    if (desktopFile.isEmpty())
        return std::nullopt;
    QString program = execProgramOf(desktopFile);
    if (program.isEmpty())
        return std::nullopt;
    if (!QFileInfo(program).isAbsolute())
        program = QStandardPaths::findExecutable(program);
    if (program.isEmpty())
        return std::nullopt;
    return program;
}

BrowserChoice browserFromAssociation(const QString &program)
{
    static const QString Exe = QStringLiteral(".exe");
    BrowserChoice choice;
    const qsizetype exe = program.toLower().indexOf(Exe);
    if (exe >= 0) {
        choice.path = program.left(exe + Exe.size());
    } else {
        // No ".exe" on this platform: the whole path is kept.
        choice.path = program;
    }
    while (choice.path.endsWith(u' '))
        choice.path.chop(1);

    const QString upper = choice.path.toUpper();
    const QString suffix = exe >= 0 ? QStringLiteral(".EXE") : QString();
    for (const char *name : {"IEXPLORE", "NETSCAPE", "CHROME", "FIREFOX"}) {
        if (upper.endsWith(QLatin1String(name) + suffix))
            choice.known = true;
    }
    return choice;
}

void DetectDefaultBrowser(const HtmlAssociation &lookup)
{
    ProcessState &process = Process();
    process.DefaultBrowserPath.clear();
    process.KnownBrowser = false;

    const ErrorTrap trap(QStringLiteral("Problem initializing default Browser program. "
                                        "Built-in Browser window will be used."),
                         MessageTitles::Serious);
    trap.step([] {
        return writeFileAtomic(DataFiles::ProbePage, QByteArray("\"<HTML> <\\HTML>\"\r\n"));
    });

    std::optional<QString> program;
    if (!trap.step([&] {
            program = lookup();
            return true;
        })) {
        return;
    }
    if (!program)
        return;
    const BrowserChoice choice = browserFromAssociation(*program);
    process.DefaultBrowserPath = choice.path;
    process.KnownBrowser = choice.known;
}
