/*
 * Checks how toolbar slots are numbered and how a category's viewer copy is registered as a
 * desktop entry. The main test builds an entry for a copy in an awkwardly named folder, has it
 * validated, then starts its Exec value twice: through runAsDesktop, which undoes the escaping,
 * and through gio. A small script stands in for the copy and writes its own path to a file, which
 * shows that the right program ran. The remaining tests cover slot ids and reserved copy names.
 */
#include "TestFolder.h"
#include "commands/launcher/ToolbarSlots.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {
// Reads an Exec value back as a desktop does: string escapes first, then the
// quoting of arguments, then "%%".
QStringList runAsDesktop(const QString &value)
{
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size()) {
            const QChar n = value[++i];
            // Apart from \n and \t, an escaped character stands for itself. Two backslashes and a
            // dollar sign thus become one backslash and a dollar sign here, and the quoting pass
            // below reduces that to the bare dollar sign.
            unescaped += n == u'n' ? QChar(u'\n') : n == u't' ? QChar(u'\t') : n;
        } else {
            unescaped += value[i];
        }
    }
    QStringList args;
    QString current;
    // "any" records that the argument had quotes, so an empty "" still counts as an argument while
    // repeated blanks add none.
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < unescaped.size())
                current += unescaped[++i];
            else if (c == u'"')
                quoted = false;
            else
                current += c;
        } else if (c == u'"') {
            quoted = any = true;
        } else if (c == u' ') {
            if (any || !current.isEmpty())
                args << current;
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    // No blank follows the last argument, so it is added here.
    if (any || !current.isEmpty())
        args << current;
    // Done after splitting, on finished arguments: "100%% sure" becomes "100% sure".
    for (QString &a : args)
        a.replace(QLatin1String("%%"), QLatin1String("%"));
    return args;
}

// Returns the first match with its escapes still in place, or a null string if the key is absent.
// Including "=" in the comparison keeps "Name" from matching a longer key that starts the same
// way. Splitting by line works because line breaks inside values are written as "\n".
QString entryValue(const QString &entry, const QString &key)
{
    for (const QString &line : entry.split(u'\n')) {
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    }
    return {};
}
} // namespace

class TestToolbarSlots : public QObject
{
    Q_OBJECT
private slots:
    void rotation_data()
    {
        QTest::addColumn<QString>("counter");
        QTest::addColumn<int>("slot"); // 0: refused
        QTest::newRow("absent") << "" << 1;
        QTest::newRow("0") << "0" << 1;
        // The counter holds the slot used last, so 3 leads to 4 and 6 wraps round to 1.
        QTest::newRow("3") << "3" << 4;
        QTest::newRow("5") << "5" << 6;
        QTest::newRow("6 starts again") << "6" << 1;
        QTest::newRow("garbage") << "many" << 0;
        QTest::newRow("below 0") << "-1" << 0;
    }
    void rotation()
    {
        QFETCH(QString, counter);
        QFETCH(int, slot);
        const std::optional<int> next = ToolbarSlots::nextSlot(counter);
        // Slots start at 1, which leaves 0 free to stand for an empty optional.
        QCOMPARE(next.value_or(0), slot);
    }

    void slotIds()
    {
        // The ids are not one even series: slots 2 and 6 end their first group in A6F3 and A6F7,
        // four apart, but slot 1 has A5E1.
        QCOMPARE(ToolbarSlots::slotId(1), QStringLiteral("{7C20A5E1-4D3B-11d7-9A6E-00105A3C8B52}"));
        QCOMPARE(ToolbarSlots::slotId(6), QStringLiteral("{7C20A6F7-4D3B-11d7-9A6E-00105A3C8B52}"));
        QVERIFY(ToolbarSlots::entryPath(2).endsWith(
            "/applications/lumbrook-{7C20A6F3-4D3B-11d7-9A6E-00105A3C8B52}.desktop"));
    }

    // Awkward folders: the entry is valid, and its Exec runs the copy both as
    // the desktop entry rules read it and as GLib (gio launch) does.
    void anEntryThatValidatesAndRuns_data()
    {
        QTest::addColumn<QString>("folderName");
        QTest::newRow("blanks") << QStringLiteral("my programs");
        QTest::newRow("percent") << QStringLiteral("100% sure");
        QTest::newRow("double quote") << QStringLiteral("the \"odd\" one");
        QTest::newRow("dollar") << QStringLiteral("$HOME and `x`");
        QTest::newRow("non-ASCII") << QStringLiteral("Caf\u00e9 \u65b0\u95fb");
        QTest::newRow("all of them") << QStringLiteral("my 100% \"odd\" $folder \u00e9");
    }
    void anEntryThatValidatesAndRuns()
    {
        QFETCH(QString, folderName);
        if (QStandardPaths::findExecutable("desktop-file-validate").isEmpty())
            QSKIP("desktop-file-validate is not installed");
        TestFolder folder;
        const QString programFolder = folder.path() + u'/' + folderName;
        QDir().mkpath(programFolder);
        const QString key = QStringLiteral("lun.janv.52004140509");
        const QString copy = programFolder + u'/' + key;
        // The copy stands in for the viewer: it notes that it ran, and how.
        TestFolder::write(copy, "#!/bin/sh\necho \"$0\" > \"$(dirname \"$0\")/ran\"\n");
        // Both launches below start this file directly, so it needs the execute bit.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        const QString name = QStringLiteral("  Caf\u00e9 100% \"best\"\nsecond line");
        const ToolbarSlots::Registration values =
            ToolbarSlots::registrationFor(name, programFolder, key);
        // The registration holds the plain path; quoting and escaping are left to desktopEntry.
        QCOMPARE(values.exec, copy);
        QCOMPARE(values.icon, programFolder + QStringLiteral("/CLOUD.ICO"));
        const QString entry = ToolbarSlots::desktopEntry(values, programFolder);
        const QString entryFile = folder.path() + QStringLiteral("/slot.desktop");
        TestFolder::write(entryFile, entry.toUtf8());

        QProcess validate;
        validate.start("desktop-file-validate", {entryFile});
        QVERIFY(validate.waitForFinished());
        // Comment and Name are both the category's text: a warning, not an error.
        const QString report =
            QString::fromUtf8(validate.readAllStandardOutput() + validate.readAllStandardError());
        QVERIFY2(!report.contains("error"), qPrintable(report));
        QCOMPARE(validate.exitCode(), 0);
        // Leading blanks are kept as "\s".
        QCOMPARE(entryValue(entry, "Name"),
                 QStringLiteral("\\s\\sCaf\u00e9 100% \"best\"\\nsecond line"));
        QCOMPARE(entryValue(entry, "X-Lumbrook-Clsid"), QStringLiteral("{1FBA04EE-3024-11d2-8F1F-0000F87ABD16}"));
        // The class every viewer window carries.
        QCOMPARE(entryValue(entry, "StartupWMClass"), QStringLiteral("SeekwellViewer"));

        const QStringList command = runAsDesktop(entryValue(entry, "Exec"));
        QVERIFY(!command.isEmpty());
        QProcess run;
        run.setWorkingDirectory(programFolder);
        // QProcess passes the arguments on without a shell, so a quoting mistake is not hidden by
        // a second round of parsing.
        run.start(command.first(), command.mid(1));
        QVERIFY(run.waitForFinished());
        QCOMPARE(TestFolder::read(programFolder + "/ran").trimmed(), copy.toUtf8());
        // Otherwise the file from this run would satisfy the gio check even if gio started
        // nothing.
        QFile::remove(programFolder + "/ran");

        if (QStandardPaths::findExecutable("gio").isEmpty())
            QSKIP("gio is not installed");
        QProcess gio;
        gio.start("gio", {"launch", entryFile});
        QVERIFY(gio.waitForFinished());
        QVERIFY2(gio.exitCode() == 0, gio.readAllStandardError().constData());
        // gio may return before the script has written its file, so the comparison is retried
        // until it holds or times out.
        QTRY_COMPARE(TestFolder::read(programFolder + "/ran").trimmed(), copy.toUtf8());
    }

    // A copy is stored in the program folder under its key, so a key equal to the name of a
    // program, data file or data folder there must be refused.
    void copiesDoNotReplaceTheProgramsOwnFiles_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("free");
        QTest::newRow("a key") << "MonJan52004140509" << true;
        QTest::newRow("a key with dots") << "lun.janv.52004140509" << true;
        QTest::newRow("the main program") << "LumbrookSearch" << false;
        QTest::newRow("the viewer") << "SeekwellViewer" << false;
        QTest::newRow("the tree file") << "SEARCHTreeview.dat" << false;
        QTest::newRow("a data folder") << "SearchFiles" << false;
        QTest::newRow("empty") << "" << false;
    }
    void copiesDoNotReplaceTheProgramsOwnFiles()
    {
        QFETCH(QString, key);
        QFETCH(bool, free);
        QCOMPARE(ToolbarSlots::isFreeCopyName(key), free);
    }
};

QTEST_GUILESS_MAIN(TestToolbarSlots)
#include "tst_toolbarslots.moc"
