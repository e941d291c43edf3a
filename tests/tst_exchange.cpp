/*
 * Runs the export and import commands of the main window from the menu to the result: the dialogs
 * offered, the files written, the messages shown and the category tree afterwards. A test makes a
 * folder, opens a window on it, queues a scripted step for each dialog it expects and then
 * triggers the command, which meets those steps in order. The script must therefore exist before
 * the trigger. Refusals are checked by comparing the tree file, the search files or the undo stack
 * with what they were before.
 */
#include "SpecialFiles.h"
#include "WidgetTest.h"
#include "commands/exchange/DialogPDAprompt.h"
#include "commands/exchange/ExportWriters.h"
#include "commands/exchange/ImportProgress.h"
#include "browser/ServiceAddress.h"
#include "store/TextRules.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

namespace {
// Answers a file dialog with a name, after checking what it offered.
DialogScript::Step chooseFile(const QString &name, const QString &title = {},
                              QFileDialog::AcceptMode mode = QFileDialog::AcceptSave)
{
    // Captured by copy, because the step runs later, inside the command's own dialog, when the
    // arguments given here may be gone.
    return [=](QDialog &d) {
        auto &dialog = as<QFileDialog>(d);
        QCOMPARE(dialog.acceptMode(), mode);
        if (!title.isEmpty())
            QCOMPARE(dialog.windowTitle(), title);
        // The dialog must start in the program's folder. The step then moves the process
        // elsewhere, so a second dialog in the same test fails here if it starts from the current
        // folder.
        QCOMPARE(dialog.directory().absolutePath(), TestFolder::session().programFolder());
        // A file dialog may leave the process in another folder.
        QDir::setCurrent(QDir::tempPath());
        dialog.selectFile(name);
        // QFileDialog declares accept() protected and QDialog has it public. Called through the
        // base it compiles and, being virtual, still runs the file dialog's own handling of the
        // name.
        static_cast<QDialog &>(dialog).accept();
    };
}

// Answers the overwrite-or-append prompt. The argument is a button's object name, or "close" to
// shut the prompt without pressing a button. The pointer itself is captured, so it must live as
// long as the step, as a string literal does.
DialogScript::Step answer(const char *button)
{
    return [button](QDialog &d) {
        auto &prompt = as<DialogPDAprompt>(d);
        QCOMPARE(prompt.windowTitle(), QStringLiteral("Export File"));
        if (QByteArray(button) == "close")
            prompt.close();
        else
            prompt.findChild<QPushButton *>(button)->click();
    };
}

// A window showing category kA, which the tests know as 'Animals' with two searches: "Owls", and
// "Cats, big", whose keywords hold a line break.
struct Fixture : MainFixture
{
    Fixture()
    {
        // The base class has built the window by now. Exported links start with this address, so
        // the expected page can be spelled out.
        TestFolder::session().ServiceUrls = serviceUrlsFor("http://127.0.0.1:9");
        show("kA");
    }
    QString at(const char *name) const { return TestFolder::at(name); }
};
} // namespace

// In each test the folder is declared before the fixture. Locals are destroyed in reverse order,
// so the window still has its folder while it closes.
class TestExchange : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function, also after a failed one, so a dialog handler
    // left behind cannot answer the next test's dialogs.
    void cleanup() { Modal::setHandler({}); }

    void anHtmlExport()
    {
        TestFolder folder;
        Fixture f;
        {
            // Two steps, though page.htm does not exist yet: the overwrite-or-append prompt comes
            // for a new name too.
            DialogScript script{chooseFile(f.at("page.htm"),
                                           "Export Search Items to HTML File from Category 'Animals'"),
                                answer("OverWriteButton")};
            f.trigger("mnuExport");
            QVERIFY(script.done());
        }
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{"The file 'page.htm' is ready to transfer to your Mobile Device."});
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("HTML File Export - Successful"));
        QCOMPARE(MessageBox::shown().first().icon, MessageBox::Information);
        const QByteArray page = TestFolder::read("page.htm");
        QVERIFY(page.startsWith("<HTML><head>"));
        QVERIFY(page.contains("WEB SEARCH CATEGORY -&nbsp;Animals</p>"));
        QVERIFY(page.contains("<a href=\"http://127.0.0.1:9/seekwellPHP/Alpha%20JSON%20v14.php?sKeyword="
                              "lion%0D%0Atiger\">lion\r\ntiger</a>"));
        // The page opens with two lines and closes with two. With the two row ends and the break
        // inside the tiger keywords that makes 7.
        QCOMPARE(page.count("\r\n"), 2 + 2 + 2 + 1); // two rows, one of two lines
        QCOMPARE(control<QTreeView>(*f.main, "lvListView")->currentIndex().row(), 0);

        // Append, also by the close box: a whole second page.
        DialogScript again{chooseFile(f.at("page.htm")), answer("close")};
        f.trigger("mnuExport");
        // The first page ends in a line break, so the append puts nothing between the copies and
        // the file is exactly doubled.
        QCOMPARE(TestFolder::read("page.htm"), page + page);
    }

    // The selected category and the one on display can differ. Here kB is selected while the list
    // still shows kA, and both the dialog title and the page heading must go by the list.
    void theHeaderNamesTheShownCategory()
    {
        TestFolder folder;
        Fixture f;
        f.select("kB"); // a right click's selection, not shown
        DialogScript script{chooseFile(f.at("page.htm"),
                                       "Export Search Items to HTML File from Category 'Animals'"),
                            answer("OverWriteButton")};
        f.trigger("mnuExport");
        QVERIFY(TestFolder::read("page.htm").contains("CATEGORY -&nbsp;Animals</p>"));
    }

    void nothingToExportOrNoFileChosen()
    {
        TestFolder folder;
        Fixture f;
        // Two ways to leave without a name. The second finds the name box by the object name Qt's
        // own dialog gives it, so it needs that dialog and not a native one.
        DialogScript cancel{[](QDialog &d) { d.reject(); },
                            [](QDialog &d) {
                                // The name box emptied: Save only opens the folder.
                                d.findChild<QLineEdit *>("fileNameEdit")->clear();
                                static_cast<QDialog &>(as<QFileDialog>(d)).accept();
                            }};
        f.trigger("mnuExport2"); // cancelled
        f.trigger("mnuExport2"); // no name
        QVERIFY(cancel.done());
        QCOMPARE(cancel.shown(), 2); // no prompt after either
        f.show("kB");
        // kB has no searches, so both exports must end before a dialog opens. The empty script is
        // there to count them.
        DialogScript none{};
        f.trigger("mnuExport");
        f.trigger("mnuExport2");
        QCOMPARE(none.shown(), 0);
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(TestFolder::files("."), (QStringList{"LKYtemp.htm", "SEARCHTreeview.dat"}));
    }

    void anUnwritablePlaceSaysSoOnce()
    {
        TestFolder folder;
        Fixture f;
        TestFolder::write("old.txt", "old\r\n");
        QDir().mkdir("locked");
        TestFolder::write("locked/old.txt", "old\r\n");
        // Another user must be able to reach the old file, so the folder is opened to all.
        // 'locked' can then be read and entered, but takes no new, renamed or removed entries.
        chmod(QFile::encodeName(folder.path()).constData(), 0777);
        chmod("locked", 0555);
        {
            // Permission bits do not hold back root, so the command has to run as an ordinary
            // user.
            AsOrdinaryUser user;
            DialogScript script{chooseFile(f.at("locked/old.txt")), answer("OverWriteButton")};
            f.trigger("mnuExport2");
        }
        // Clearing the folder away needs write permission again. The name is relative, so the
        // command must have brought the process back from where its dialog step moved it.
        chmod("locked", 0755);
        QCOMPARE(MessageBox::shownTexts(), QStringList{"Problem Exporting Transfer File."});
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Critical Program Error"));
        QCOMPARE(TestFolder::read("locked/old.txt"), QByteArray("old\r\n"));
    }

    // Export, import under another category: the same searches, byte for byte.
    void aTransferRoundTrip()
    {
        TestFolder folder;
        Fixture f;
        {
            DialogScript script{chooseFile(f.at("out.txt"),
                                           "Export Search Results to Transfer File from Category 'Animals'"),
                                answer("AppendButton")};
            f.trigger("mnuExport2");
        }
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{"The file 'out.txt' is ready to Import into another Lumbrook Seekwell."});
        const QByteArray exported = TestFolder::read("out.txt");
        // A record is name, keywords and last run, each in quotes. The quotes let the comma in
        // "Cats, big" and the line break in its keywords stand without ending a field, and an
        // empty time still takes its place.
        QCOMPARE(exported, QByteArray("\"Owls\",\"owl facts\",\"Tue, Sep 2, 2014 16:53\"\r\n"
                                      "\"Cats, big\",\"lion\r\ntiger\",\"\"\r\n"));
        const SearchList rows = f.main->searches().items();

        MessageBox::clearShown();
        f.select("kB");
        for (int round = 0; round < 2; ++round) {
            DialogScript script{chooseFile(f.at("out.txt"),
                                           "Import Searches from Transfer File to Category 'Books, films'",
                                           QFileDialog::AcceptOpen)};
            f.trigger("mnuImport");
            // An import leaves its new category selected. Without going back to kB the second
            // round would import under the first import, not beside it.
            f.select("kB");
            // Keys are made from the second of creation.
            const QString first = CategoryKeyText(QDateTime::currentDateTime());
            // Waits for the clock to reach the next second, so that the second import gets a key
            // and a data file of its own.
            QTRY_VERIFY_WITH_TIMEOUT(CategoryKeyText(QDateTime::currentDateTime()) != first, 2000);
        }
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList(2, "The Transfer file 'out.txt' has been imported to Subject Category "
                                "'Books, films .. Lumbrook Import'."));
        const SubjectCategory *books = f.main->categories().find("kB");
        QCOMPARE(books->children.size(), size_t(2));
        for (const auto &imported : books->children) {
            QCOMPARE(imported->text, QStringLiteral("Lumbrook Import"));
            QCOMPARE(TestFolder::read("SearchFiles/" + imported->key + ".dat"), exported);
        }
        QCOMPARE(f.main->searches().items(), rows);
        QVERIFY(TestFolder::read("SEARCHTreeview.dat").contains("\"kB\",4,\"" + books->children[0]->key.toUtf8()
                                                                + "\",\"Lumbrook Import\""));
    }

    void importsUnderTopAndOfAnEmptyFile()
    {
        TestFolder folder;
        Fixture f;
        TestFolder::write("empty.txt", "");
        f.select("R");
        DialogScript script{chooseFile(f.at("empty.txt"), {}, QFileDialog::AcceptOpen)};
        f.trigger("mnuImport");
        const SubjectCategory *imported = f.main->selectedCategory();
        QCOMPARE(imported->text, QStringLiteral("Lumbrook Import"));
        QCOMPARE(imported->parent, f.main->categories().root());
        // An empty file counts as a transfer file with no records: the category is made, but no
        // data file for it.
        QVERIFY(!TestFolder::exists("SearchFiles/" + imported->key + ".dat"));
        QCOMPARE(f.main->searches().count(), 0);
        QVERIFY(MessageBox::shownTexts().first().contains("'Top .. Lumbrook Import'"));
    }

    void somethingElseIsNotImported_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The length is given because the bytes contain NULs, and a plain C string would end at
        // the first.
        QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
        QTest::newRow("an open quote") << QByteArray("\"a\",\"b\",\"c\"\r\n\"d\",\"e\r\n");
    }
    void somethingElseIsNotImported()
    {
        QFETCH(QByteArray, bytes);
        TestFolder folder;
        Fixture f;
        TestFolder::write("in.txt", bytes);
        const QByteArray tree = TestFolder::read("SEARCHTreeview.dat");
        const size_t before = f.main->categories().nodesInIndexOrder().size();
        DialogScript script{chooseFile(f.at("in.txt"), {}, QFileDialog::AcceptOpen)};
        f.trigger("mnuImport");
        QCOMPARE(MessageBox::shownTexts(), QStringList{"Problem Importing Transfer File."});
        QCOMPARE(f.main->categories().nodesInIndexOrder().size(), before);
        QCOMPARE(TestFolder::read("SEARCHTreeview.dat"), tree);
    }

    // A pipe, a socket or a device offered to an import or an export is
    // refused at once with a message, is neither read, written nor replaced,
    // and nothing else changes.
    void notAFileIsRefusedAtOnce_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QString>("message");
        const struct
        {
            const char *command;
            const char *message;
        } commands[] = {{"mnuExport", "Problem Exporting to HTML."},
                        {"mnuExport2", "Problem Exporting Transfer File."},
                        {"mnuBookmarksExport", "Problem writing the bookmark file."},
                        {"mnuImport", "Problem Importing Transfer File."},
                        {"mnuBookmarksImport", "The bookmark file cannot be read."}};
        for (const auto &c : commands) {
            for (const char *kind : {"pipe", "socket", "device"})
                QTest::addRow("%s, %s", c.command, kind)
                    << QByteArray(c.command) << QByteArray(kind) << QString::fromLatin1(c.message);
        }
    }
    void notAFileIsRefusedAtOnce()
    {
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, kind);
        QFETCH(QString, message);
        TestFolder folder;
        Fixture f;
        const QString path = f.at("special.txt");
        if (!makeSpecialFile(kind, path))
            QSKIP("this user may not make one");
        const QByteArray tree = TestFolder::read("SEARCHTreeview.dat");
        const QStringList searchFiles = TestFolder::files("SearchFiles");
        // Picks the dialog's mode from the name: mnuImport and mnuBookmarksImport open a file, the
        // three export commands save one.
        const bool opens = command.endsWith("Import");
        QElapsedTimer clock;
        clock.start();
        {
            HomeFolder home(TestFolder::at("home")); // no browser profiles
            // Opening a pipe blocks until its other end is opened too. The helper is there so that
            // a command which does open it fails the check below instead of hanging the run.
            PipeUnblocker unblocker(path);
            DialogScript script{
                chooseFile(path, {}, opens ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave)};
            f.trigger(command);
            QVERIFY2(!unblocker.stop(), "the command waited on the pipe");
            QCOMPARE(script.shown(), 1); // no question whether to append
        }
        QVERIFY(clock.elapsed() < 3000);
        QCOMPARE(MessageBox::shownTexts(), QStringList{message});
        // For a pipe the reason reads "'<path>' is a named pipe, not a file"; a socket or device
        // goes by the name of its kind.
        const QString named = QStringLiteral("'%1' is a %2, not a file")
                                  .arg(path, kind == "pipe" ? "named pipe" : QString::fromLatin1(kind));
        QVERIFY2(MessageBox::shown().first().info.startsWith(named),
                 qPrintable(MessageBox::shown().first().info));
        // An export that wrote a new file and renamed it over the target would leave an ordinary
        // file here.
        QCOMPARE(specialFileKind(path), kind);
        QCOMPARE(TestFolder::read("SEARCHTreeview.dat"), tree);
        QCOMPARE(TestFolder::files("SearchFiles"), searchFiles);
        QCOMPARE(f.main->undoStack().count(), 0);
    }

    // The transfer import's limit is named in its message; the file is not read.
    void aTransferFileTooLargeIsRefused()
    {
        TestFolder folder;
        Fixture f;
        {
            QFile large(f.at("large.txt"));
            QVERIFY(large.open(QIODevice::WriteOnly));
            QVERIFY(large.resize(MaxTransferFileBytes + 1)); // sparse: no disk taken
        }
        const size_t before = f.main->categories().nodesInIndexOrder().size();
        DialogScript script{chooseFile(f.at("large.txt"), {}, QFileDialog::AcceptOpen)};
        f.trigger("mnuImport");
        QCOMPARE(MessageBox::shownTexts(), QStringList{"Problem Importing Transfer File."});
        QCOMPARE(MessageBox::shown().first().info,
                 QStringLiteral("The file is larger than 1024 MB, the most a transfer file may hold."));
        QCOMPARE(f.main->categories().nodesInIndexOrder().size(), before);
    }

    // A transfer file is checked as it is copied in, piece by piece, behind a
    // progress dialog: cancelled, or found damaged after its first pieces,
    // nothing changes; let be, it is imported whole.
    void aLargeTransferFileIsCheckedAsItIsCopied_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("refused");
        QTest::newRow("whole") << QByteArray() << false << QString();
        QTest::newRow("cancelled") << QByteArray() << true << QString();
        // The fault follows more than three pieces of sound records, so it shows up late, after
        // the earlier pieces have passed.
        QTest::newRow("an open quote at the end")
            << QByteArray("\"x\",\"y\r\n") << false << transferRecordsProblem();
        QTest::newRow("a NUL byte at the end") << QByteArray("\"x\",\"\0\",\"\"\r\n", 12) << false
                                               << transferRecordsProblem();
    }
    void aLargeTransferFileIsCheckedAsItIsCopied()
    {
        QFETCH(QByteArray, tail);
        QFETCH(bool, cancel);
        QFETCH(QString, refused);
        TestFolder folder;
        Fixture f;
        // Three pieces and more of records, each record cut by some piece's end.
        QByteArray bytes;
        for (int i = 0; bytes.size() < 3 * CopyPieceBytes + 1000; ++i)
            bytes += QStringLiteral("\"Search %1\",\"words %1\r\nand more\",\"Mon, Jan 5, 2004 13:30\"\r\n")
                         .arg(i)
                         .toUtf8();
        // Counts record ends. The break inside the keywords follows a digit, as in "words 7\r\nand
        // more", so it is not counted.
        const qsizetype records = bytes.count("\"\r\n");
        TestFolder::write("big.txt", bytes + tail);
        const QByteArray tree = TestFolder::read("SEARCHTreeview.dat");
        const QStringList files = TestFolder::files("SearchFiles");
        // AfterMs is shared by the whole process. It is 0 during the import so that the dialog
        // comes at once, and is put back before the checks, because a failing QVERIFY or QCOMPARE
        // returns from the function.
        const int before = ImportProgress::AfterMs;
        ImportProgress::AfterMs = 0;
        int seen = 0;
        QTimer watch;
        // A timer of interval 0 fires whenever the event loop is otherwise idle. It sees the
        // progress dialog only if the import lets events run while it copies, and it cancels from
        // there.
        connect(&watch, &QTimer::timeout, &watch, [&] {
            if (QProgressDialog *progress = shownImportProgress()) {
                ++seen;
                if (cancel)
                    progress->cancel();
            }
        });
        watch.start(0);
        {
            DialogScript script{chooseFile(f.at("big.txt"), {}, QFileDialog::AcceptOpen)};
            f.trigger("mnuImport");
        }
        watch.stop();
        ImportProgress::AfterMs = before;
        QVERIFY(seen > 0);
        if (cancel || !refused.isEmpty()) {
            // Cancelling brings no message at all; damage brings one, with its reason.
            QCOMPARE(MessageBox::shownTexts(),
                     cancel ? QStringList() : QStringList{"Problem Importing Transfer File."});
            if (!cancel)
                QCOMPARE(MessageBox::shown().first().info, refused);
            QCOMPARE(TestFolder::read("SEARCHTreeview.dat"), tree);
            QCOMPARE(TestFolder::files("SearchFiles"), files);
            QCOMPARE(f.main->undoStack().count(), 0);
            return;
        }
        QCOMPARE(MessageBox::shownTexts().size(), 1);
        QVERIFY(MessageBox::shownTexts().first().startsWith("The Transfer file 'big.txt' has been imported"));
        // Numbering began at 0, so the last row is records - 1 and its keywords carry that same
        // number.
        QCOMPARE(f.main->searches().count(), int(records));
        QCOMPARE(f.main->searches().at(int(records) - 1).keywords,
                 QStringLiteral("words %1\r\nand more").arg(records - 1));
        QCOMPARE(TestFolder::read("SearchFiles/" + f.main->currentCategoryKey() + ".dat"), bytes);
    }
};

LUMBROOK_WIDGET_TEST_MAIN(TestExchange)
#include "tst_exchange.moc"
