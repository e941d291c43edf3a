/*
 * Computes what a toolbar slot consists of: its number, its file and the text of its desktop
 * entry. A stored counter leads to the next slot, the slot number fixes the file path, and a
 * category's values become the entry's lines. Because the path depends on the slot alone, a reused
 * slot replaces the earlier entry. The command line passes two layers of quoting, first as an Exec
 * argument and then as a string value of the entry.
 */
#include "ToolbarSlots.h"

#include "store/DataFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace {
const char *const Ids[] = {"{7C20A5E1-4D3B-11d7-9A6E-00105A3C8B52}",
                           "{7C20A6F3-4D3B-11d7-9A6E-00105A3C8B52}",
                           "{7C20A6F4-4D3B-11d7-9A6E-00105A3C8B52}",
                           "{7C20A6F5-4D3B-11d7-9A6E-00105A3C8B52}",
                           "{7C20A6F6-4D3B-11d7-9A6E-00105A3C8B52}",
                           "{7C20A6F7-4D3B-11d7-9A6E-00105A3C8B52}"};

// A string value of a desktop entry: escapes for backslash and line breaks,
// and for leading blanks, which a reader would otherwise drop.
QString entryString(const QString &value)
{
    QString out;
    bool leading = true;
    for (const QChar c : value) {
        // Turns false at the first character that is not a blank and stays so: two blanks before
        // "a b" become "\s\sa b", with the inner blank kept.
        leading = leading && c == u' ';
        if (leading) {
            out += QLatin1String("\\s");
            continue;
        }
        switch (c.unicode()) {
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default: out += c;
        }
    }
    return out;
}
} // namespace

QString ToolbarSlots::slotId(int slot)
{
    // Clamped to keep the index inside the table: slot 0 gives the first identifier, slot 9 the
    // sixth.
    return QString::fromLatin1(Ids[qBound(1, slot, 6) - 1]);
}

std::optional<int> ToolbarSlots::nextSlot(const QString &counter)
{
    // No counter yet means that no slot was used, so the first one is next.
    if (counter.trimmed().isEmpty())
        return 1;
    bool ok = false;
    const int n = counter.trimmed().toInt(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    // "0" gives 1, "3" gives 4, and "6" or anything larger starts again at 1.
    return n < 6 ? n + 1 : 1;
}

ToolbarSlots::Registration ToolbarSlots::registrationFor(const QString &categoryText,
                                                         const QString &programFolder,
                                                         const QString &categoryKey)
{
    const QString icon = programFolder + QStringLiteral("/CLOUD.ICO");
    // The values are matched to the fields by position, so their order must follow the struct: the
    // category text fills the first three, the icon path both icon fields.
    return {categoryText, categoryText, categoryText, ButtonClsid, QStringLiteral("Yes"),
            icon, icon, programFolder + u'/' + categoryKey};
}

QString ToolbarSlots::entryPath(int slot)
{
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)
           + QStringLiteral("/lumbrook-") + slotId(slot) + QStringLiteral(".desktop");
}

QString ToolbarSlots::execLine(const QString &program)
{
    // GLib looks for the first word of the line before it reads "%%", so a
    // program whose path holds "%" would not be found: such a path is handed
    // to the shell as an argument instead, which reads no field codes.
    if (!program.contains(u'%'))
        return execArgument(program);
    // The shell receives the path as $0 and replaces itself with that program. For /opt/50%/x the
    // line is: sh -c "exec \"\$0\"" /opt/50%%/x
    return QStringLiteral("sh -c ") + execArgument(QStringLiteral("exec \"$0\""))
           + u' ' + execArgument(program);
}

QString ToolbarSlots::execArgument(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument has to be written as a pair of quotes, or it would vanish from the line.
    bool quote = argument.isEmpty();
    for (const QChar c : argument)
        quote |= reserved.contains(c);
    QString out;
    if (!quote) {
        out = argument;
    } else {
        out = u'"';
        for (const QChar c : argument) {
            // Inside double quotes these four characters still have a meaning and need a
            // backslash; the other reserved ones are covered by the quotes.
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                out += u'\\';
            out += c;
        }
        out += u'"';
    }
    // A percent sign starts a field code whether quoted or not, so it is doubled in both cases,
    // after the quoting.
    return out.replace(u'%', QLatin1String("%%"));
}

QString ToolbarSlots::desktopEntry(const Registration &v, const QString &programFolder)
{
    QString text = QStringLiteral("[Desktop Entry]\n");
    auto line = [&text](const char *key, const QString &value) {
        text += QLatin1String(key) + u'=' + entryString(value) + u'\n';
    };
    line("Type", QStringLiteral("Application"));
    line("Name", v.buttonText);
    line("Comment", v.menuStatusBar);
    line("Icon", v.icon);
    // entryString doubles the backslashes that execArgument wrote; a reader undoes that layer
    // first and then the quoting.
    line("Exec", execLine(v.exec));
    line("Path", programFolder);
    line("Terminal", QStringLiteral("false"));
    line("StartupWMClass", QStringLiteral("SeekwellViewer"));
    line("X-Lumbrook-ButtonText", v.buttonText);
    line("X-Lumbrook-MenuText", v.menuText);
    line("X-Lumbrook-MenuStatusBar", v.menuStatusBar);
    line("X-Lumbrook-Clsid", v.clsid);
    line("X-Lumbrook-DefaultVisible", v.defaultVisible);
    line("X-Lumbrook-Icon", v.icon);
    line("X-Lumbrook-HotIcon", v.hotIcon);
    // This line keeps the plain path, without the quoting and percent signs of the Exec line.
    line("X-Lumbrook-Exec", v.exec);
    return text;
}

bool ToolbarSlots::isFreeCopyName(const QString &key)
{
    using namespace DataFiles;
    static const QStringList own{QStringLiteral("LumbrookSearch"), QStringLiteral("SeekwellViewer"),
                                 QStringLiteral("CLOUD.ICO"), TreeFile, TreeBackup, TreeDamaged,
                                 ConfigFile, ProbePage, SearchFiles, SearchNotes, SearchCatNotes,
                                 HoldingSearchFiles, HoldingCatNotes,
                                 QStringLiteral("LumbrookSearch.lock")};
    // The copy is placed in the program folder under this name, so a slash would lead elsewhere
    // and an empty key would name the folder itself. Case is ignored: "cloud.ico" is refused like
    // "CLOUD.ICO".
    return !key.isEmpty() && !own.contains(key, Qt::CaseInsensitive) && !key.contains(u'/');
}
