// Undo and redo of every editing command and drag, each written to the files
// at once, through the Edit menu and its keys.
#include "DragPlay.h"
#include "WidgetTest.h"
#include "commands/categories/CategoryDialogs.h"
#include "commands/notes/NoteDialogs.h"
#include "commands/searches/SearchDialogs.h"
#include "store/TextRules.h"

#include <QAction>
#include <QFileDialog>
#include <QTreeView>
#include <QUndoStack>

#include <sys/stat.h>

namespace {

// What the files say: every record of the tree file and of each search file,
// in any order (a whole rewrite may order them otherwise than an append did,
// and a list on show in the built-in sort is written in its sorted order),
// and every note file whole.
QStringList diskState(const TestFolder &folder)
{
    // Entries start with the file's name, so the same record in another file counts as a
    // difference. Files outside the named places are left out: the transfer and bookmark files a
    // command writes for itself do not change the state.
    QStringList state;
    const QMap<QString, QByteArray> files = folder.snapshot();
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (it.key() == QLatin1String("SEARCHTreeview.dat")
            || it.key().startsWith(QLatin1String("SearchFiles/"))) {
            // A search whose keywords hold a line break is cut into two entries. That does no harm
            // to the comparison, as both states are cut alike; trimming drops the carriage
            // returns.
            for (const QByteArray &line : it.value().split('\n')) {
                if (!line.trimmed().isEmpty())
                    state << it.key() + u' ' + QString::fromUtf8(line.trimmed());
            }
        } else if (it.key().startsWith(QLatin1String("SearchNotes/"))
                   || it.key().startsWith(QLatin1String("SearchCatNotes/"))) {
            state << it.key() + u' ' + QString::fromUtf8(it.value());
        }
    }
    // Sorting is what makes the order of the records within a file not count.
    state.sort();
    return state;
}

// Answers a file dialog with a file of the test folder.
DialogScript::Step pickFile(const QString &name)
{
    // Captures the name by value, because the step runs when the dialog opens, after this function
    // has returned.
    return [name](QDialog &d) {
        auto &dialog = as<QFileDialog>(d);
        dialog.selectFile(TestFolder::at(name));
        // QFileDialog makes accept() protected while QDialog has it public. The call through the
        // base class compiles, and being virtual it still runs the file dialog's own version.
        static_cast<QDialog &>(dialog).accept();
    };
}

// New categories take their keys from the second they are made in.
void waitForANewSecond()
{
    // Two categories made within the same second would ask for the same key. The key text itself
    // is watched, not a timer, so the wait ends as soon as a new one is due.
    const QString now = CategoryKeyText(QDateTime::currentDateTime());
    QTRY_VERIFY_WITH_TIMEOUT(CategoryKeyText(QDateTime::currentDateTime()) != now, 2000);
}

// Menu texts carry an & before their access key. The parameter is a copy, so the action keeps its
// text.
QString withoutMnemonic(QString text)
{
    return text.remove(u'&');
}

// The main window on a known set of files, with the views and actions the tests use. The plain
// pointers belong to the window and last as long as main does. A TestFolder has to exist before
// this is built, since the constructor writes into it.
struct Fixture
{
    std::unique_ptr<frmMain> main;
    QTreeView *tree = nullptr;
    QTreeView *list = nullptr;
    QAction *undo = nullptr;
    QAction *redo = nullptr;

    Fixture()
    {
        writeUsedInstallation();
        // Dates as a write-back leaves them.
        TestFolder::write("SearchFiles/kA.dat", "\"Owls\",\"owl facts\",\"Tue, Sep 2, 2014 16:53\"\r\n"
                                                "\"Cats, big\",\"lion\r\ntiger\",\"\"\r\n");
        TestFolder::write("SearchNotes/owl facts.dat", "\"about owls\"\r\n");
        // Comes after the writes above, so that the window starts from these files.
        main = loadedMainWindow();
        // Drags need real positions on screen, so the window gets a size and is waited for until
        // it is exposed.
        main->resize(900, 600);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        tree = control<QTreeView>(*main, "tvTreeView");
        list = control<QTreeView>(*main, "lvListView");
        undo = control<QAction>(*main, "mnuUndo");
        redo = control<QAction>(*main, "mnuRedo");
        // A row inside a collapsed parent has no visible rectangle, and at() would then give no
        // usable point for kA1.
        tree->expandAll();
    }
    // Looks the category up afresh, null when it is gone. A pointer kept across commands would not
    // do: deleting a category and bringing it back need not give the same object.
    const SubjectCategory *node(const char *key) const { return main->categories().find(key); }
    QPoint at(const SubjectCategory *category) const
    {
        // In viewport coordinates, which is why the drags name the tree's viewport as the widget
        // to drop on. It holds until rows move, so it is asked for just before use.
        return tree->visualRect(main->categories().indexFor(category)).center();
    }
    void select(const SubjectCategory *category)
    {
        // Selecting and showing are two steps; selectSearch() depends on both, as it looks through
        // the list on show.
        main->selectCategory(category);
        main->ShowSelectedCategory();
    }
    // Its row, selected.
    int selectSearch(const QString &name)
    {
        // Searches the category on show and no other, so the right one has to be selected first.
        // The first match wins, and a name not found gives -1 and leaves the selection alone.
        const SearchList &items = main->searches().items();
        for (int row = 0; row < items.size(); ++row) {
            if (items[row].name == name) {
                main->selectSearchRow(row);
                return row;
            }
        }
        return -1;
    }
    void trigger(const char *name) { control<QAction>(*main, name)->trigger(); }
    // The menu commands with their dialogs filled in.
    void createCategory(const char *underKey, const QString &name)
    {
        select(node(underKey));
        // In place before the trigger, because the dialog runs inside that call and has to be
        // answered there. The same order holds wherever a command is scripted or an answer queued.
        DialogScript script{[name](QDialog &d) {
            control<QLineEdit>(d, "Text1")->setText(name);
            control<QPushButton>(d, "OKButton")->click();
        }};
        trigger("mnuAddCat");
    }
    void addSearch(const char *inKey, const QString &name, const QString &keywords)
    {
        // The search goes into the selected category, so inKey is selected first. It stays on show
        // afterwards, and later steps rely on that.
        select(node(inKey));
        DialogScript script{[name, keywords](QDialog &d) {
            control<QLineEdit>(d, "Text1")->setText(name);
            control<QPlainTextEdit>(d, "Text2")->setPlainText(keywords);
            control<QPushButton>(d, "OKButton")->click();
        }};
        trigger("mnuAddWeb");
    }
    // New categories get keys from the clock, which a test cannot know beforehand, so they are
    // found by their text. Direct children alone are looked at, and null means there is none.
    const SubjectCategory *childNamed(const SubjectCategory *parent, const QString &text) const
    {
        for (const auto &child : parent->children) {
            if (child->text == text)
                return child.get();
        }
        return nullptr;
    }
};

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test function, a failed one included, so that no leftover handler answers a
    // dialog of the next test.
    void cleanup() { Modal::setHandler({}); }

    // Each command, then every undo and every redo: after each, the files
    // are as they were at that point, and the menu names what comes next.
    void everyCommandGoesBackAndForth()
    {
        // Declared before the fixture, so it is destroyed after it: the window goes while its
        // folder still exists.
        TestFolder folder;
        Fixture f;
        struct Command
        {
            // Also the text expected after "Undo " and "Redo " in the menu.
            const char *name;
            std::function<void()> run;
        };
        // The order matters, as commands build on earlier ones: Salmon is added, given a note and
        // then modified, and kA is deleted last, when it holds Fish and has lost kA1 and Owls. The
        // functions reach the fixture by reference and look up nodes and positions when they run.
        const QList<Command> commands = {
            {"Create Category", [&] { f.createCategory("kA", "Fish"); }},
            {"Rename Category",
             [&] {
                 f.select(f.node("kB"));
                 DialogScript script{[](QDialog &d) {
                     control<QLineEdit>(d, "Text2")->setText("Films");
                     control<QPushButton>(d, "OKButton")->click();
                 }};
                 f.trigger("mnuRenameCat");
             }},
            {"Move Category",
             [&] {
                 DragPlay drag;
                 // Dropping on the middle of kB's row puts kA1 inside it. Both points are worked
                 // out here, after the earlier commands have changed the rows.
                 drag.run(f.tree, f.at(f.node("kA1")), f.tree->viewport(), f.at(f.node("kB")));
                 QVERIFY(drag.dropped);
             }},
            {"Add Search", [&] { f.addSearch("kB", "Salmon", "salmon run"); }},
            {"Edit Search Note",
             [&] {
                 // Needs no select() before it, because adding the search left kB on show.
                 f.selectSearch("Salmon");
                 DialogScript script{[](QDialog &d) {
                     control<QPlainTextEdit>(d, "Text2")->setPlainText("upstream");
                     control<QPushButton>(d, "OKButton")->click();
                 }};
                 f.trigger("mnuWebNote");
             }},
            {"Modify Search",
             [&] {
                 f.selectSearch("Salmon");
                 DialogScript script{[](QDialog &d) {
                     control<QLineEdit>(d, "Text2")->setText("Leaping salmon");
                     // The keywords change as well as the name. Note files are named after the
                     // keywords, as owl facts.dat is for Owls, so this concerns the note made in
                     // the step before too.
                     control<QPlainTextEdit>(d, "Text4")->setPlainText("salmon leap");
                     control<QPushButton>(d, "OKButton")->click();
                 }};
                 f.trigger("mnuEditWeb");
             }},
            {"Delete Search",
             [&] {
                 f.select(f.node("kA"));
                 f.selectSearch("Owls");
                 MessageBox::queueAnswer(MessageBox::Yes);
                 f.trigger("mnuDelWeb");
             }},
            {"Copy Search",
             [&] {
                 f.select(f.node("kA"));
                 // Reselected from the list as it is now, since Owls has just been deleted and the
                 // rows may have moved up. The drag starts from that row.
                 const int row = f.selectSearch("Cats, big");
                 DragPlay drag;
                 drag.run(f.list, f.list->visualRect(f.main->searches().index(row, 0)).center(),
                          f.tree->viewport(), f.at(f.node("kB")));
                 QVERIFY(drag.dropped);
             }},
            {"Import Category",
             [&] {
                 // Keeps the key of the imported category apart from those made earlier in the
                 // run.
                 waitForANewSecond();
                 TestFolder::write("transfer.txt", "\"Trout\",\"trout\",\"\"\r\n");
                 f.select(f.node("kB"));
                 DialogScript script{pickFile("transfer.txt")};
                 f.trigger("mnuImport");
             }},
            {"Import Bookmarks",
             [&] {
                 waitForANewSecond();
                 // A folder within a folder, each with a link of its own. All of it has to go and
                 // come back as one step, since a single undo is compared with the state before
                 // the import.
                 TestFolder::write("bookmarks.html",
                                   "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n"
                                   "<DT><H3>Rivers</H3>\n<DL><p>\n"
                                   "<DT><A HREF=\"https://duckduckgo.com/?q=river+fish\">River fish</A>\n"
                                   "<DT><H3>Lakes</H3>\n<DL><p>\n"
                                   "<DT><A HREF=\"https://duckduckgo.com/?q=pike\">Pike</A>\n"
                                   "</DL><p>\n</DL><p>\n</DL><p>\n");
                 f.select(f.node("kB"));
                 HomeFolder home(TestFolder::at("home"));
                 DialogScript script{pickFile("bookmarks.html")};
                 f.trigger("mnuBookmarksImport");
             }},
            {"Edit Category Note",
             [&] {
                 f.select(f.node("kB"));
                 DialogScript script{[](QDialog &d) {
                     control<QPlainTextEdit>(d, "Text3")->setPlainText("books and films");
                     control<QPushButton>(d, "OKButton")->click();
                 }};
                 f.trigger("mnuCatNote");
             }},
            {"Delete Category",
             [&] {
                 // kA1 was moved to kB earlier and so outlives this deletion, which the checks
                 // after the loop confirm.
                 f.select(f.node("kA"));
                 MessageBox::queueAnswer(MessageBox::Yes);
                 f.trigger("mnuDelCat");
             }},
        };

        // One entry more than there are commands: states[0] is the start and states[i] the files
        // after i commands. With 12 commands there are 13 states; undoing commands[11] must give
        // states[11], and redoing it states[12].
        QList<QStringList> states{diskState(folder)};
        QCOMPARE(withoutMnemonic(f.undo->text()), QStringLiteral("Undo"));
        QVERIFY(!f.undo->isEnabled());
        for (const Command &command : commands) {
            command.run();
            // A failed check inside a command leaves just that function, not this one, so the loop
            // has to ask before it goes on.
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(withoutMnemonic(f.undo->text()), QStringLiteral("Undo ") + command.name);
            states << diskState(folder);
            // Makes sure the command reached the files. If it had changed nothing there, an undo
            // that did nothing would pass as well.
            QVERIFY2(states.last() != states[states.size() - 2], command.name);
        }
        // What the commands did, seen in the tree.
        QVERIFY(!f.node("kA"));
        QCOMPARE(f.node("kB")->text, QStringLiteral("Films"));
        QCOMPARE(f.node("kA1")->parent, f.node("kB"));
        // Confirmation questions are among the shown texts too, so the list is searched for error
        // messages and not expected to be empty.
        QVERIFY(MessageBox::shownTexts().filter(QStringLiteral("Problem")).isEmpty());

        for (qsizetype i = commands.size(); i > 0; --i) {
            f.undo->trigger();
            QVERIFY2(diskState(folder) == states[i - 1],
                     qPrintable(QStringLiteral("after undoing ") + commands[i - 1].name));
            // What was just undone is what a redo would do next.
            QCOMPARE(withoutMnemonic(f.redo->text()), QStringLiteral("Redo ") + commands[i - 1].name);
        }
        // The undo loop compared files; these lines check that the tree in the window followed
        // them back to the start.
        QCOMPARE(f.node("kA")->text, QStringLiteral("Animals"));
        QCOMPARE(f.node("kA1")->parent, f.node("kA"));
        QVERIFY(!f.childNamed(f.node("kA"), "Fish"));
        QVERIFY(!f.undo->isEnabled());

        for (qsizetype i = 1; i <= commands.size(); ++i) {
            f.redo->trigger();
            QVERIFY2(diskState(folder) == states[i],
                     qPrintable(QStringLiteral("after redoing ") + commands[i - 1].name));
        }
        // The deleted category comes back with its sub-category, its searches and its note.
        f.undo->trigger();
        const SubjectCategory *animals = f.node("kA");
        QVERIFY(animals && f.childNamed(animals, "Fish"));
        // The undo also selects the category it brings back, so its searches are on show for the
        // next line.
        QCOMPARE(f.main->currentCategoryKey(), QStringLiteral("kA"));
        // Of its two searches Owls was deleted by an earlier command, which leaves "Cats, big".
        // That one was copied to kB, not moved, so it is still here.
        QCOMPARE(rowsOf(f.main->searches()).size(), 1);
        QVERIFY(MessageBox::shownTexts().filter(QStringLiteral("Problem")).isEmpty());
    }

    // A command whose tree file cannot be written is said, changes nothing
    // on show and is not kept; an undo that cannot be written is said and
    // leaves the Edit menu where it was.
    void aFailedWriteKeepsNothing()
    {
        TestFolder folder;
        Fixture f;
        // Succeeds before anything is locked. It puts a step on the stack whose name must still be
        // in the menu after the failures.
        f.createCategory("kB", "Fish");
        QVERIFY(f.childNamed(f.node("kB"), "Fish"));
        const QByteArray tree = TestFolder::read("SEARCHTreeview.dat");
        // Locks the folder and the file, runs the command and unlocks both. The file's mode stops
        // writing in place, and the folder's stops putting a new file in its stead; one of them
        // alone would leave the other way open.
        const auto locked = [&folder](const std::function<void()> &run) {
            chmod(QFile::encodeName(folder.path()).constData(), 0555);
            chmod(QFile::encodeName(TestFolder::at("SEARCHTreeview.dat")).constData(), 0444);
            {
                // Root passes over permission bits, so the command runs as an ordinary user. The
                // inner scope ends that before the modes are set back, which takes the owner's
                // rights or root's.
                AsOrdinaryUser user;
                run();
            }
            chmod(QFile::encodeName(folder.path()).constData(), 0755);
            chmod(QFile::encodeName(TestFolder::at("SEARCHTreeview.dat")).constData(), 0644);
        };

        f.select(f.node("kB"));
        locked([&] {
            DialogScript script{[](QDialog &d) {
                control<QLineEdit>(d, "Text2")->setText("Films");
                control<QPushButton>(d, "OKButton")->click();
            }};
            f.trigger("mnuRenameCat");
        });
        QCOMPARE(MessageBox::shownTexts(), QStringList{"Problem saving Subject Category data."});
        // What failed and why, behind "Show Details...".
        QCOMPARE(MessageBox::shown().first().details,
                 TestFolder::at("SEARCHTreeview.dat") + QStringLiteral(": Permission denied"));
        QCOMPARE(f.node("kB")->text, QStringLiteral("Books, films"));
        QCOMPARE(TestFolder::read("SEARCHTreeview.dat"), tree);
        // The failed rename left no step, so the one before it is still next.
        QCOMPARE(withoutMnemonic(f.undo->text()), QStringLiteral("Undo Create Category"));

        locked([&] {
            f.undo->trigger();
            // Lets pending events run while the file is still locked, so that what the failed undo
            // left for later also meets the lock.
            QTest::qWait(0);
        });
        // The shown messages add up over the test: one from the rename and one from this undo.
        QCOMPARE(MessageBox::shownTexts().size(), 2);
        QVERIFY(f.childNamed(f.node("kB"), "Fish"));
        QCOMPARE(TestFolder::read("SEARCHTreeview.dat"), tree);
        // QUndoStack counts a step as undone once its undo has returned, so the name may come back
        // a moment later; the check waits for it. Redo must be off, as nothing was taken back.
        QTRY_COMPARE(withoutMnemonic(f.undo->text()), QStringLiteral("Undo Create Category"));
        QVERIFY(!f.redo->isEnabled());

        // Once the file can be written, the same undo works.
        f.undo->trigger();
        QVERIFY(!f.childNamed(f.node("kB"), "Fish"));
        QCOMPARE(withoutMnemonic(f.redo->text()), QStringLiteral("Redo Create Category"));
    }

    // A search command whose list cannot be written is said, leaves the list
    // on show, the files and the note as they were, and is not kept.
    void aSearchThatCannotBeWrittenIsNotKept()
    {
        TestFolder folder;
        Fixture f;
        // Leaves one step whose name has to stay in the menu through the three failing commands.
        f.createCategory("kB", "Fish");
        f.select(f.node("kA"));
        const QStringList rows = rowsOf(f.main->searches());
        // The first is the search list that gets locked, the second the note of Owls. Both are
        // compared after each case.
        const QStringList files{"SearchFiles/kA.dat", "SearchNotes/owl facts.dat"};
        struct Case
        {
            const char *name;
            std::function<void()> run;
        };
        const QList<Case> cases = {
            {"Add Search", [&] { f.addSearch("kA", "Salmon", "salmon run"); }},
            {"Modify Search",
             [&] {
                 f.selectSearch("Owls");
                 DialogScript script{[](QDialog &d) {
                     // New keywords concern the note as well, and the note's folder can be
                     // written. Whatever is done to the note has to be gone again once the list
                     // fails.
                     control<QPlainTextEdit>(d, "Text4")->setPlainText("barn owls");
                     control<QPushButton>(d, "OKButton")->click();
                 }};
                 f.trigger("mnuEditWeb");
             }},
            {"Delete Search",
             [&] {
                 f.selectSearch("Owls");
                 MessageBox::queueAnswer(MessageBox::Yes);
                 f.trigger("mnuDelWeb");
             }},
        };
        for (const Case &command : cases) {
            // Otherwise a message from the case before could satisfy the checks of this one.
            MessageBox::clearShown();
            QList<QByteArray> before;
            for (const QString &file : files)
                before << TestFolder::read(file);
            // Notes can be written, the searches cannot.
            for (const QString &dir : {folder.path(), TestFolder::at("SearchNotes")})
                chmod(QFile::encodeName(dir).constData(), 0777);
            // The two folders opened above let the ordinary user write notes, so the refusal comes
            // from the search list alone. A command that writes the note first is then caught
            // halfway.
            chmod(QFile::encodeName(TestFolder::at("SearchFiles")).constData(), 0555);
            chmod(QFile::encodeName(TestFolder::at(files[0])).constData(), 0444);
            {
                AsOrdinaryUser user;
                command.run();
            }
            chmod(QFile::encodeName(TestFolder::at("SearchFiles")).constData(), 0755);
            chmod(QFile::encodeName(TestFolder::at(files[0])).constData(), 0644);
            QVERIFY2(!MessageBox::shown().isEmpty(), command.name);
            // The last message is the one to look at, because deleting asks for confirmation
            // first. Its details begin with the path of the locked list and end with the reason.
            QVERIFY2(MessageBox::shown().last().details.startsWith(TestFolder::at(files[0])),
                     command.name);
            QVERIFY2(MessageBox::shown().last().details.endsWith(QStringLiteral("Permission denied")),
                     command.name);
            QCOMPARE(rowsOf(f.main->searches()), rows);
            for (int i = 0; i < files.size(); ++i)
                QVERIFY2(TestFolder::read(files[i]) == before[i], command.name);
            QCOMPARE(withoutMnemonic(f.undo->text()), QStringLiteral("Undo Create Category"));
        }
    }

    // A search gone since its step (its file changed outside) cannot be
    // taken back: that is said, and the Edit menu stays where it was.
    void anUndoThatNoLongerAppliesSaysSo()
    {
        TestFolder folder;
        Fixture f;
        f.addSearch("kB", "Salmon", "salmon run");
        // Puts another category on show before the file of kB is changed behind the window's back.
        f.select(f.node("kA"));
        // Leaves a list in which Salmon, the search to be taken back, does not appear.
        TestFolder::write("SearchFiles/kB.dat", "\"Trout\",\"trout\",\"\"\r\n");
        const QByteArray written = TestFolder::read("SearchFiles/kB.dat");
        f.undo->trigger();
        QCOMPARE(MessageBox::shown().size(), 1);
        // The warning bears the name of the command that could not be undone.
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Add Search"));
        QCOMPARE(MessageBox::shown().first().icon, MessageBox::Warning);
        // What was written from outside stays: the undo does not put back an older list over it.
        QCOMPARE(TestFolder::read("SearchFiles/kB.dat"), written);
        QTRY_COMPARE(withoutMnemonic(f.undo->text()), QStringLiteral("Undo Add Search"));
        QVERIFY(!f.redo->isEnabled());

        // A deleted category whose search file went since is not brought back empty.
        MessageBox::clearShown();
        f.select(f.node("kA"));
        MessageBox::queueAnswer(MessageBox::Yes);
        f.trigger("mnuDelCat");
        QVERIFY(!f.node("kA"));
        // That the removal succeeds shows that deleting a category leaves its search file on disk.
        // The undo needs it to bring the searches back.
        QVERIFY(QFile::remove(TestFolder::at("SearchFiles/kA.dat")));
        const QByteArray tree = TestFolder::read("SEARCHTreeview.dat");
        f.undo->trigger();
        // The first is the question before deleting, the second the warning from the undo.
        QCOMPARE(MessageBox::shown().size(), 2);
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Delete Category"));
        QVERIFY(!f.node("kA"));
        // The undo has to notice the missing list before it writes the tree. Otherwise the record
        // of kA would be back in the file here.
        QCOMPARE(TestFolder::read("SEARCHTreeview.dat"), tree);
        QTRY_COMPARE(withoutMnemonic(f.undo->text()), QStringLiteral("Undo Delete Category"));
    }

    // Ctrl+Z takes back, Ctrl+Shift+Z and Ctrl+Y do again, from the tree and
    // from the list alike.
    void theKeys()
    {
        TestFolder folder;
        Fixture f;
        f.main->activateWindow();
        // Without an active window there is no focus widget, and press() would have nothing to
        // send the keys to.
        QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
        // The focus widget is asked for twice, since the shortcut acts on the press and may move
        // the focus before the release.
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QTest::keyPress(QApplication::focusWidget(), key, modifiers);
            QTest::keyRelease(QApplication::focusWidget(), key, modifiers);
        };
        const auto rename = [&](const char *text) {
            f.select(f.node("kB"));
            DialogScript script{[text](QDialog &d) {
                control<QLineEdit>(d, "Text2")->setText(text);
                control<QPushButton>(d, "OKButton")->click();
            }};
            f.trigger("mnuRenameCat");
        };
        rename("Films");
        rename("Plays");
        // The file after both renames, for comparing once both have been undone and redone.
        const QByteArray tree = TestFolder::read("SEARCHTreeview.dat");
        // Checks the tree in memory and the file together. The piece looked for is the key
        // followed by the text, as in "kB","Films; a child's record has "kB",4 at that point and
        // is not taken for it.
        const auto named = [&](const char *text) {
            return f.node("kB")->text == QLatin1String(text)
                   && TestFolder::read("SEARCHTreeview.dat").contains(QByteArray("\"kB\",\"") + text);
        };
        QVERIFY(named("Plays"));
        f.tree->setFocus();
        press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(named("Films"));
        press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(named("Books, films"));
        // The undos went through the tree; the redos go through the list, one with each key
        // combination.
        f.list->setFocus();
        press(Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(named("Films"));
        press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(named("Plays"));
        QCOMPARE(TestFolder::read("SEARCHTreeview.dat"), tree);
        // A new command drops what could have been done again.
        press(Qt::Key_Z, Qt::ControlModifier);
        rename("Shows");
        QVERIFY(!f.redo->isEnabled());
        // Films and Plays made two steps. Undoing Plays and then renaming to Shows puts the new
        // step in its place, so there are two again and not three.
        QCOMPARE(f.main->undoStack().count(), 2);
    }
};

LUMBROOK_WIDGET_TEST_MAIN(TestUndo)
#include "tst_undo.moc"
