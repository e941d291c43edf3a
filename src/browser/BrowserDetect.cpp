/*
 * Finds out which program the desktop opens web pages with, and stores its path and whether it is
 * a recognised browser in the session. Both ways of detecting first reset those two values and
 * write the probe page. The answer of xdg-mime then goes through the same chain: desktop file
 * name, located desktop file, its Exec program, full path, recognised name. One way waits in the
 * caller for the answer, the other applies it from the process's signals.
 */
#include "BrowserDetect.h"

#include "core/Session.h"
#include "core/MessageTitles.h"
#include "platform/ErrorTrap.h"
#include "platform/FileOps.h"
#include "store/DataFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

namespace {

// Gives the program from the first Exec line of the main group, or an empty string when the file
// cannot be read or has none.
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
            // Each new group header sets this anew, so the Exec line of a desktop action in a
            // later group is not taken.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (inEntry && line.startsWith(QLatin1String("Exec="))) {
            // Quotes are honoured and arguments dropped: Exec="/opt/my app/run" %u gives /opt/my
            // app/run. With nothing after "Exec=", value(0) is an empty string.
            const QStringList words = QProcess::splitCommand(line.mid(5));
            return words.value(0);
        }
    }
    return {};
}

} // namespace

namespace {
const QString XdgMime = QStringLiteral("xdg-mime");
const QStringList XdgMimeQuery{QStringLiteral("query"), QStringLiteral("default"),
                               QStringLiteral("text/html")};

// The program of the desktop file that xdg-mime named.
std::optional<QString> programOfDesktopId(const QByteArray &answer)
{
    // The answer ends in a line break, which would otherwise be part of the file name looked for.
    const QString desktopId = QString::fromLocal8Bit(answer).trimmed();
    if (desktopId.isEmpty())
        return std::nullopt;
    const QString desktopFile =
        QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId);
    if (desktopFile.isEmpty())
        return std::nullopt;
    QString program = execProgramOf(desktopFile);
    if (program.isEmpty())
        return std::nullopt;
    // Exec may hold a bare name such as "firefox", which is searched for in PATH; the result is
    // empty when it is not there.
    if (!QFileInfo(program).isAbsolute())
        program = QStandardPaths::findExecutable(program);
    if (program.isEmpty())
        return std::nullopt;
    return program;
}
} // namespace

std::optional<QString> lookupHtmlAssociation()
{
    QProcess query;
    query.start(XdgMime, XdgMimeQuery);
    // Blocks for up to five seconds. The wait also fails when xdg-mime could not be started, and a
    // query still running at the return is ended as `query` is destroyed.
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit
        || query.exitCode() != 0)
        return std::nullopt;
    return programOfDesktopId(query.readAllStandardOutput());
}

namespace {
// The Linux builds of the four browsers: the program's file name, lower-cased,
// without ".exe" and one release suffix, ends in one of these names.
bool isKnownProgramName(const QString &path)
{
    QString name = QFileInfo(path).fileName().toLower();
    if (name.endsWith(QLatin1String(".exe")))
        name.chop(4);
    // One suffix at most is removed: "google-chrome-stable" becomes "google-chrome", which then
    // matches by its ending "chrome".
    for (const char *suffix : {"-esr", "-stable", "-beta", "-bin"}) {
        if (name.endsWith(QLatin1String(suffix))) {
            name.chop(qsizetype(qstrlen(suffix)));
            break;
        }
    }
    for (const char *browser : {"iexplore", "netscape", "chrome", "firefox", "chromium"}) {
        if (name.endsWith(QLatin1String(browser)))
            return true;
    }
    return false;
}
} // namespace

BrowserChoice browserFromAssociation(const QString &program)
{
    static const QString Exe = QStringLiteral(".exe");
    BrowserChoice choice;
    // Searched in lower case but cut from the original, so the path keeps its spelling:
    // C:\Apps\Firefox.EXE "%1" gives C:\Apps\Firefox.EXE.
    const qsizetype exe = program.toLower().indexOf(Exe);
    choice.path = exe >= 0 ? program.left(exe + Exe.size()) : program;
    // Matters for a path without ".exe", where trailing spaces would defeat the comparison of its
    // ending.
    while (choice.path.endsWith(u' '))
        choice.path.chop(1);

    if (exe < 0) {
        choice.known = isKnownProgramName(choice.path);
        return choice;
    }
    // A Windows path: only the tail counts, as the four names are written there.
    const QString upper = choice.path.toUpper();
    for (const char *name : {"IEXPLORE.EXE", "NETSCAPE.EXE", "CHROME.EXE", "FIREFOX.EXE"}) {
        if (upper.endsWith(QLatin1String(name)))
            choice.known = true;
    }
    return choice;
}

namespace {
// Clears the two values and writes the probe page; reports a failure.
void startDetection(Session &session, const ErrorTrap &trap)
{
    // Reset before the lookup, so that an earlier result does not outlast a lookup without an
    // answer.
    session.DefaultBrowserPath.clear();
    session.KnownBrowser = false;
    trap.step(writeDataFile(session.data(), session.file(DataFiles::ProbePage),
                            QByteArray("\"<HTML> <\\HTML>\"\r\n")));
}

void applyAssociation(Session &session, const std::optional<QString> &program)
{
    if (!program)
        return;
    const BrowserChoice choice = browserFromAssociation(*program);
    session.DefaultBrowserPath = choice.path;
    session.KnownBrowser = choice.known;
}

ErrorTrap detectionTrap()
{
    return ErrorTrap(QStringLiteral("Problem initializing default Browser program. "
                                    "Built-in Browser window will be used."),
                     MessageTitles::Serious);
}
} // namespace

// Returns when `lookup` has answered; the default one can hold up the caller for its full five
// seconds.
void DetectDefaultBrowser(Session &session, const HtmlAssociation &lookup)
{
    startDetection(session, detectionTrap());
    applyAssociation(session, lookup());
}

void DetectDefaultBrowserInBackground(Session &session, QObject *context, int timeoutMs)
{
    startDetection(session, detectionTrap());
    auto *query = new QProcess(context);
    // The session is captured by reference and must outlive `context`. That object owns the
    // process, and its destruction also drops these connections.
    QObject::connect(query, &QProcess::finished, context,
                     [&session, query](int exitCode, QProcess::ExitStatus status) {
                         // A query killed by the timer below ends as a crash, so its output is
                         // ignored.
                         if (status == QProcess::NormalExit && exitCode == 0)
                             applyAssociation(session,
                                              programOfDesktopId(query->readAllStandardOutput()));
                         query->deleteLater();
                     });
    // No xdg-mime: no association, as when it has no answer.
    QObject::connect(query, &QProcess::errorOccurred, context, [query](QProcess::ProcessError error) {
        // No finished signal follows a failed start, so the process is deleted here. After a crash
        // or a kill that signal does come, and its handler deletes it.
        if (error == QProcess::FailedToStart)
            query->deleteLater();
    });
    // With `query` as its context, the timer does nothing once the process object is gone.
    QTimer::singleShot(timeoutMs, query, [query] { query->kill(); });
    query->start(XdgMime, XdgMimeQuery);
}
