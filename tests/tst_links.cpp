// Symbolic links in the program folder, as an archive or a file sync tool may
// leave them: nothing outside the program folder is read, written, moved or
// deleted through one, at a start, an edit or an exit that synchronises.
#include "WidgetTest.h"
#include "core/DataFolder.h"
#include "store/DataFolders.h"
#include "store/Notes.h"
#include "store/SearchFile.h"

#include <QAction>
#include <QDirIterator>
#include <QTemporaryDir>

namespace {
// Shaped like a record of a search file, with three quoted fields. If a link in place of
// SearchFiles/kB.dat were followed, it would show up as a row named Canary, and the test looks for
// that word.
const QByteArray Canary("\"Canary\",\"outside words\",\"\"\r\n");
// Compared as a whole list entry, so it must equal the program's message to the letter.
const QString Preparing = QStringLiteral("Problem preparing data folders.");

// Every file and folder under `root`, with the contents of each file.
QMap<QString, QByteArray> contentsOf(const QString &root)
{
    QMap<QString, QByteArray> all;
    // Hidden and System are needed for the comparison: without them a new dot file or a broken
    // link left outside would not be listed. Links to folders are listed but not entered.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // Keys are relative to `root`. Whatever is no regular file, or cannot be opened, gets
        // "<dir>" as its contents.
        all.insert(QDir(root).relativeFilePath(path),
                   QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                               : "<dir>");
    }
    return all;
}

// `name` is relative to the test folder. A failed check in here returns from this helper alone:
// the caller goes on, with the failure recorded.
void replaceWithLink(const QString &name, const QString &target)
{
    const QFileInfo there(TestFolder::at(name));
    // What is there has to go first, as QFile::link does not replace an existing entry.
    if (there.isDir())
        QDir(there.filePath()).removeRecursively();
    else
        QFile::remove(there.filePath());
    QDir().mkpath(there.absolutePath());
    QVERIFY2(QFile::link(target, there.filePath()), qPrintable(name));
}
} // namespace

class TestLinks : public QObject
{
    Q_OBJECT
private slots:
    void nothingOutsideIsTouched_data()
    {
        // `link` is the entry to replace. `toFolder` chooses where it leads: the outside folder
        // itself, or the canary file in it.
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("toFolder");
        QTest::newRow("held search files folder") << "TempSearchDat" << true;
        QTest::newRow("held category notes folder") << "TempSearchCat" << true;
        QTest::newRow("search files folder") << "SearchFiles" << true;
        QTest::newRow("category notes folder") << "SearchCatNotes" << true;
        QTest::newRow("search notes folder") << "SearchNotes" << true;
        QTest::newRow("held search file") << "TempSearchDat/kA.dat" << false;
        QTest::newRow("held category note") << "TempSearchCat/kB.dat" << false;
        QTest::newRow("search file") << "SearchFiles/kB.dat" << false;
        QTest::newRow("category notes file") << "SearchCatNotes/kB.dat" << false;
        QTest::newRow("search notes file") << "SearchNotes/owl facts.dat" << false;
        QTest::newRow("tree file") << "SEARCHTreeview.dat" << false;
        QTest::newRow("tree backup") << "SEARCHTreeview.bak" << false;
        QTest::newRow("options file") << "ConfigSEARCH.dat" << false;
        QTest::newRow("probe page") << "LKYtemp.htm" << false;
    }

    // One link per row, then a start, edits and an exit. The edits may be refused, depending on
    // the row, so their results are dropped; what counts is that the outside folder is the same
    // before and after.
    void nothingOutsideIsTouched()
    {
        QFETCH(QString, link);
        QFETCH(bool, toFolder);
        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        const QString canary = outside.filePath("canary.dat");
        QFile file(canary);
        // The size check catches a short write.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(Canary) == Canary.size());
        file.close();

        TestFolder folder;
        writeUsedInstallation();
        TestFolder::write("SearchFiles/kB.dat", "\"Novels\",\"novel\",\"\"\r\n");
        TestFolder::write("SearchCatNotes/kB.dat", "\"book notes\"\r\n");
        TestFolder::write("SearchNotes/owl facts.dat", "\"owl note\"\r\n");
        for (const char *held : {"TempSearchDat", "TempSearchCat"})
            QDir().mkdir(QLatin1String(held));
        // Only after the files above are written: a write to SearchFiles/kB.dat through the link
        // would itself change the canary.
        replaceWithLink(link, toFolder ? outside.path() : canary);
        const auto before = contentsOf(outside.path());

        // A start, an edit of each kind of file, and an exit that synchronises.
        readConfigAsTheStartDoes();
        auto main = loadedMainWindow();
        main->show();
        Session &session = TestFolder::session();
        main->selectCategory(main->categories().find("kB"));
        main->ShowSelectedCategory();
        QVERIFY(!rowsOf(main->searches()).join(u'\n').contains("Canary"));
        // Nor does the finder read what lies outside.
        QTRY_VERIFY(main->searchIndex().isReady());
        // Asked only once the index is ready, since a count of 0 from an unfinished one would
        // prove nothing.
        QCOMPARE(main->searchIndex().find("canary").total, 0);
        (void)AppendSearchRecord(session.data(), "kB", "Added", QString(), "added words");
        (void)Notes::writeNote(session.data(), Notes::categoryNotePath(session.programFolder(), "kB"),
                               "changed note");
        (void)Notes::moveSearchNote(session.data(), "owl facts", QString("owl lore"));
        // Not there when the tree file could not be read.
        (void)main->categories().removeCategory("kA1");
        // Set by hand, so that the exit synchronises even in a row where the removal above found
        // no category.
        session.SyncNeeded = true;
        control<QAction>(*main, "mnuFileClose")->trigger();

        // Names and contents both count, so a file added, moved away, deleted or rewritten outside
        // fails here.
        QCOMPARE(contentsOf(outside.path()), before);
        // The link itself stays where it was.
        QVERIFY(QFileInfo(TestFolder::at(link)).isSymLink());
        // A linked folder must be reported to the user. A linked file must read as nullopt, which
        // is different from an empty note.
        if (toFolder)
            QVERIFY(MessageBox::shownTexts().contains(Preparing));
        else // what lies outside cannot be read as a data file
            QCOMPARE(Notes::readNote(session.data(), TestFolder::at(link)), std::nullopt);
    }

    // A link is followed only to a file of the program folder, through real
    // folders of it.
    void whereDataFilesLead()
    {
        QTemporaryDir outside;
        TestFolder folder;
        const DataFolder &data = folder.data();
        // The expected paths start from the canonical folder, as the temporary folder may itself
        // be reached through a link.
        const QString root = QFileInfo(data.path()).canonicalFilePath();
        QDir().mkdir("SearchFiles");
        QDir().mkdir("Inside");
        TestFolder::write("SearchFiles/real.dat", "x");
        QVERIFY(QFile::link(TestFolder::at("SearchFiles/real.dat"), "SearchFiles/inside.dat"));
        // x.dat is never created, so this link is refused with no file at its end.
        QVERIFY(QFile::link(outside.filePath("x.dat"), "SearchFiles/outside.dat"));
        QVERIFY(QFile::link(TestFolder::at("missing.dat"), "SearchFiles/dangling.dat"));
        // Leads to a folder inside the program folder, and is refused all the same: a folder on
        // the way must be a real one.
        QVERIFY(QFile::link(TestFolder::at("Inside"), "Linked"));

        QCOMPARE(data.within(TestFolder::at("SearchFiles/real.dat")), root + "/SearchFiles/real.dat");
        // A file that does not exist yet still gets a path, so that it can be created. Compare
        // dangling.dat below: its target is missing too, but it is a link, and the answer is
        // empty.
        QCOMPARE(data.within(TestFolder::at("SearchFiles/new.dat")), root + "/SearchFiles/new.dat");
        // The answer is the path of the link's target, real.dat, not that of the link.
        QCOMPARE(data.within(TestFolder::at("SearchFiles/inside.dat")), root + "/SearchFiles/real.dat");
        QCOMPARE(data.within(TestFolder::at("SearchFiles/outside.dat")), QString());
        QCOMPARE(data.within(TestFolder::at("SearchFiles/dangling.dat")), QString());
        QCOMPARE(data.within(TestFolder::at("Linked/new.dat")), QString());
        QCOMPARE(data.within(outside.filePath("x.dat")), QString());
        QVERIFY(data.isOwnFolder(TestFolder::at("SearchFiles")));
        // The program folder counts as its own folder, not just those below it.
        QVERIFY(data.isOwnFolder(data.path()));
        QVERIFY(!data.isOwnFolder(TestFolder::at("Linked")));
        QVERIFY(!data.isOwnFolder(outside.path()));
    }
};

// The class is declared in this source file, so the moc output for it has to be included below.
LUMBROOK_WIDGET_TEST_MAIN(TestLinks)
#include "tst_links.moc"
