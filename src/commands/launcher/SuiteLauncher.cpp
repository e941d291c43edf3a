/*
 * Holds the table of sibling programs and derives from it the launcher's list, the paths and the
 * message for a program that is not installed. The table's order ties these together: the row at
 * index i is list entry i + 1 and owns place i in the path lists, so a missing path stays as an
 * empty string instead of being dropped. This program's own path goes to the same settings section
 * that the siblings' paths are read from.
 */
#include "SuiteLauncher.h"

#include "core/MessageTitles.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"

#include <QFileInfo>
#include <QRegularExpression>

// Adding or moving a row renumbers the launcher entries; LauncherCommand::pick also relies on
// exactly four rows.
const std::vector<Suite::Sibling> &Suite::siblings()
{
    static const std::vector<Sibling> all{
        {QStringLiteral("Linkery"), QStringLiteral("Lumbrook Software - the Linkery"),
         QStringLiteral("LKY2"), QStringLiteral("appPathLKY2"), QString()},
        {QStringLiteral("Vaultine"), QStringLiteral("Lumbrook Software - Vaultine"),
         QStringLiteral("VTN2"), QStringLiteral("appPathVTN2"),
         QStringLiteral("+{TAB}+{TAB}+{TAB}+{TAB}")},
        {QStringLiteral("Purselo"), QStringLiteral("Lumbrook Software - Purselo"),
         QStringLiteral("Prsl2"), QStringLiteral("appPathPRSL"), QString()},
        {QStringLiteral("Horalog"), QStringLiteral("Lumbrook Software - Horalog"),
         QStringLiteral("Horalog"), QStringLiteral("appPathHL"), QStringLiteral("+{TAB}")},
    };
    return all;
}

QStringList Suite::launcherEntries()
{
    QStringList entries{QStringLiteral("WEB SEARCH ..")};
    for (const Sibling &s : siblings())
        entries << s.entry;
    return entries;
}

QStringList Suite::choosePaths(const QStringList &inFolder, const QStringList &fromSettings)
{
    QStringList paths = inFolder;
    for (int i = 0; i < paths.size(); ++i) {
        // A path from the program folder wins. When the settings list is shorter, value() gives an
        // empty string, so the place stays empty.
        if (paths[i].isEmpty())
            paths[i] = fromSettings.value(i);
    }
    return paths;
}

std::vector<std::string> Suite::keySequences(const QString &notation)
{
    // Group 1 is the shift sign, group 2 the whole key, group 3 a name in braces and group 4 its
    // repeat count. Text that fits none of this is passed over. "% {DOWN 4}{ENTER}" gives seven
    // strings: alt, space, Down four times, Return.
    static const QRegularExpression token(QStringLiteral(R"((\+?)(\{(\w+)(?: (\d+))?\}|%| ))"));
    std::vector<std::string> keys;
    auto it = token.globalMatch(notation);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString shift = m.captured(1).isEmpty() ? QString() : QStringLiteral("shift+");
        QString key;
        const QString name = m.captured(3).toUpper();
        if (m.captured(2) == QLatin1String("%"))
            key = QStringLiteral("alt");
        else if (m.captured(2) == QLatin1String(" "))
            key = QStringLiteral("space");
        else if (name == QLatin1String("DOWN"))
            key = QStringLiteral("Down");
        else if (name == QLatin1String("ENTER"))
            key = QStringLiteral("Return");
        else if (name == QLatin1String("TAB"))
            key = QStringLiteral("Tab");
        // A name in braces that is not known here adds no key.
        if (key.isEmpty())
            continue;
        const int times = m.captured(4).isEmpty() ? 1 : m.captured(4).toInt();
        for (int i = 0; i < times; ++i)
            keys.push_back((shift + key).toStdString());
    }
    return keys;
}

QString Suite::notInstalledText(const Sibling &sibling)
{
    // The first 20 characters of each title are "Lumbrook Software - ", so a title in the table
    // must keep that prefix or the name is cut wrongly.
    return QStringLiteral("Please install ") + sibling.title.mid(20).toUpper()
           + QStringLiteral(" and run one time.");
}

void Suite::SaveSuitePath(const QString &executable)
{
    if (!SettingsStore::save(SettingsApplication, SettingsSection, QStringLiteral("appPathSEARCH"),
                             executable))
        MessageBox::show(QStringLiteral("Problem saving Lumbrook Suite information."),
                         MessageTitles::Serious, MessageBox::Critical);
}

QStringList Suite::LoadSuitePaths(const QString &programFolder)
{
    QStringList inFolder, fromSettings;
    for (const Sibling &s : siblings()) {
        const QString path = programFolder + u'/' + s.fileName;
        // An empty string keeps the place, so both lists stay aligned with the table. A path from
        // the settings is not checked here; LauncherCommand::pick checks the file before starting
        // it.
        inFolder << (QFileInfo(path).isFile() ? path : QString());
        fromSettings << SettingsStore::value(SettingsApplication, SettingsSection, s.settingsKey,
                                             QString())
                            .toString();
    }
    return choosePaths(inFolder, fromSettings);
}
