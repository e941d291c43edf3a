/*
 * Works the note dialogs through the main window's menu actions and compares the files they leave,
 * down to the quotes and line ends. A test makes its TestFolder first, then the window, then a
 * DialogScript whose steps answer the dialogs in the order they open; only then does it trigger
 * the action, which returns once the dialog is done with. Two tests take the write permission off
 * a notes folder to make a save or a delete fail, and check that the program keeps the user's text
 * or stops writing. Messages are read from the recorded list.
 */
#include "WidgetTest.h"
#include "commands/notes/NoteDialogs.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeView>
#include <QUndoStack>

#include <sys/stat.h>

namespace {
using Fixture = MainFixture;
} // namespace

class TestNotes : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test, failed ones too, so no handler stays behind with references to locals
    // that are gone.
    void cleanup() { Modal::setHandler({}); }

    void categoryNoteRoundTrip()
    {
        // Declared before the window, so it is destroyed after it.
        TestFolder folder;
        Fixture f;
        f.main->selectCategory(f.main->categories().find("kA"));
        // Three steps for the three triggers below: save, cancel, save empty. A failed check in a
        // step leaves only its lambda, not the test.
        DialogScript script{
            [](QDialog &d) {
                Dialog5 &dialog = as<Dialog5>(d);
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Subject Category Notes"));
                QCOMPARE(control<QLabel>(dialog, "Label1")->text(), QStringLiteral("Animals"));
                QVERIFY(control<QPlainTextEdit>(dialog, "Text3")->toPlainText().isEmpty());
                for (QPushButton *b : dialog.findChildren<QPushButton *>())
                    QVERIFY(!b->isDefault());
                // The double quotes typed here come back as single ones, since a double quote
                // delimits the record in the file.
                QTest::keyClicks(control<QPlainTextEdit>(dialog, "Text3"), "Watch \"big\" cats");
                QTest::keyClick(control<QPlainTextEdit>(dialog, "Text3"), Qt::Key_Return);
                QTest::keyClicks(control<QPlainTextEdit>(dialog, "Text3"), "second line");
                QVERIFY(dialog.isVisible()); // Enter made a line, not a save
                control<QPushButton>(dialog, "OKButton")->click();
            },
            [](QDialog &d) {
                Dialog5 &dialog = as<Dialog5>(d);
                QCOMPARE(control<QPlainTextEdit>(dialog, "Text3")->toPlainText(), QStringLiteral("Watch 'big' cats\nsecond line"));
                control<QPushButton>(dialog, "Command1")->click(); // Clear, then Cancel: the file stays
                QVERIFY(control<QPlainTextEdit>(dialog, "Text3")->toPlainText().isEmpty());
                control<QPushButton>(dialog, "CancelButton")->click();
            },
            [](QDialog &d) {
                Dialog5 &dialog = as<Dialog5>(d);
                control<QPushButton>(dialog, "Command1")->click(); // Clear, then Save: the file goes
                control<QPushButton>(dialog, "OKButton")->click();
            }};
        f.trigger("mnuCatNote");
        // The line break, a bare \n in the dialog, is CR LF in the file, inside the quotes as well
        // as after them.
        const QByteArray saved("\"Watch 'big' cats\r\nsecond line\"\r\n");
        QCOMPARE(TestFolder::read("SearchCatNotes/kA.dat"), saved);
        f.trigger("mnuCatNote");
        QCOMPARE(TestFolder::read("SearchCatNotes/kA.dat"), saved);
        f.trigger("mnuCatNote");
        QVERIFY(!TestFolder::exists("SearchCatNotes/kA.dat"));
        QVERIFY(script.done());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // A note that cannot be written keeps its dialog open with the typed
    // text, after the message; nothing is kept for undo.
    void aNoteThatCannotBeWrittenStaysInItsDialog()
    {
        TestFolder folder;
        Fixture f;
        f.main->selectCategory(f.main->categories().root());
        // Opened to others, so that the notes folder is the one place where the write is refused.
        chmod(QFile::encodeName(folder.path()).constData(), 0777);
        chmod(QFile::encodeName(TestFolder::at("SearchCatNotes")).constData(), 0555);
        // The step only stores what it sees. The checks wait until the folder can be written
        // again, so a failed one cannot leave it locked.
        bool stayed = false;
        QString kept;
        {
            // Root passes over permission bits, so the action runs within this scope as an
            // ordinary user.
            AsOrdinaryUser user;
            DialogScript script{[&](QDialog &d) {
                Dialog5 &dialog = as<Dialog5>(d);
                control<QPlainTextEdit>(dialog, "Text3")->setPlainText("typed with care");
                control<QPushButton>(dialog, "OKButton")->click();
                stayed = dialog.isVisible();
                kept = control<QPlainTextEdit>(dialog, "Text3")->toPlainText();
                control<QPushButton>(dialog, "CancelButton")->click();
            }};
            f.trigger("mnuCatNote");
        }
        chmod(QFile::encodeName(TestFolder::at("SearchCatNotes")).constData(), 0755);
        QVERIFY(stayed);
        QCOMPARE(kept, QStringLiteral("typed with care"));
        QCOMPARE(MessageBox::shownTexts(), QStringList{"Problem with Category Notes."});
        // R is the root's key, and so the file's name.
        QCOMPARE(MessageBox::shown().first().details,
                 TestFolder::at("SearchCatNotes/R.dat") + QStringLiteral(": Permission denied"));
        QVERIFY(!TestFolder::exists("SearchCatNotes/R.dat"));
        QVERIFY(!f.main->undoStack().canUndo());
    }

    void aNotesFileWithoutARecord()
    {
        TestFolder folder;
        Fixture f;
        // An empty file is not the same as none: it brings the message, but the dialog still
        // opens, without text, and a save puts a proper record in it.
        TestFolder::write("SearchCatNotes/R.dat", "");
        f.main->selectCategory(f.main->categories().root());
        DialogScript script{[](QDialog &d) {
            Dialog5 &dialog = as<Dialog5>(d);
            QCOMPARE(control<QLabel>(dialog, "Label1")->text(), QStringLiteral("Top"));
            QVERIFY(control<QPlainTextEdit>(dialog, "Text3")->toPlainText().isEmpty());
            control<QPlainTextEdit>(dialog, "Text3")->setPlainText("now with a note");
            control<QPushButton>(dialog, "OKButton")->click();
        }};
        f.trigger("mnuCatNote");
        QCOMPARE(MessageBox::shownTexts(), QStringList{"Problem with Category Notes."});
        QCOMPARE(TestFolder::read("SearchCatNotes/R.dat"), QByteArray("\"now with a note\"\r\n"));
    }

    void searchNotesAreFiledUnderTheKeywords()
    {
        TestFolder folder;
        Fixture f;
        f.show("kA");
        // Row 1 is "Cats, big", whose name fills the label while its keywords name the file.
        control<QTreeView>(*f.main, "lvListView")->setCurrentIndex(f.main->searches().index(1, 0));
        DialogScript script{[](QDialog &d) {
            Dialog6 &dialog = as<Dialog6>(d);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Search Notes"));
            QCOMPARE(control<QLabel>(dialog, "Label1")->text(), QStringLiteral("Cats, big"));
            QVERIFY(control<QPlainTextEdit>(dialog, "Text2")->isEnabled());
            control<QPlainTextEdit>(dialog, "Text2")->setPlainText("Lions \"roar\"");
            control<QPushButton>(dialog, "OKButton")->click();
        }};
        f.trigger("mnuWebNote");
        // "lion\r\ntiger" keeps its letters only.
        QCOMPARE(TestFolder::read("SearchNotes/liontiger.dat"), QByteArray("\"Lions 'roar'\"\r\n"));
    }

    void anEmptyListHasNoSearchNote()
    {
        TestFolder folder;
        Fixture f;
        f.show("kB");
        DialogScript script{[](QDialog &d) {
            Dialog6 &dialog = as<Dialog6>(d);
            QCOMPARE(control<QLabel>(dialog, "Label1")->text(), QStringLiteral("No Web Address selected"));
            // Without a search there is nothing to file a note under, so OK writes no file.
            QVERIFY(!control<QPlainTextEdit>(dialog, "Text2")->isEnabled());
            control<QPushButton>(dialog, "OKButton")->click();
        }};
        f.trigger("mnuWebNote");
        QVERIFY(script.done());
        QCOMPARE(TestFolder::files("SearchNotes"), QStringList());
    }

    void theLengthLimit_data()
    {
        QTest::addColumn<int>("letters");
        QTest::addColumn<bool>("opens");
        // With ".dat" the file name is 255 characters long for 251 letters, and 256 for 252.
        QTest::newRow("251 kept characters") << 251 << true;
        QTest::newRow("252") << 252 << false;
        QTest::newRow("300") << 300 << false;
    }
    void theLengthLimit()
    {
        QFETCH(int, letters);
        QFETCH(bool, opens);
        TestFolder folder;
        Fixture f;
        // Punctuation is not kept, so it does not count.
        TestFolder::write("SearchFiles/kB.dat",
                          "\"Long\",\"" + QByteArray(letters, 'a') + "!!!\",\"\"\r\n");
        f.show("kB");
        DialogScript script{[](QDialog &d) { d.reject(); }};
        f.trigger("mnuWebNote");
        QCOMPARE(script.shown(), opens ? 1 : 0);
        QCOMPARE(MessageBox::shownTexts(),
                 opens ? QStringList() : QStringList{"Web Search is too long for Web Notes."});
    }

    // A note that cannot be deleted with its search ends the program, and
    // nothing after it is written: not the list, not the files of the exit.
    void aFailedNoteMoveEndsTheProgram()
    {
        TestFolder folder;
        Fixture f;
        // Notes are filed under the keywords, so this one belongs to a search of kA and has to go
        // with it.
        TestFolder::write("SearchNotes/owl facts.dat", "\"about owls\"\r\n");
        f.show("kA");
        const QByteArray list = TestFolder::read("SearchFiles/kA.dat");
        const QByteArray tree = TestFolder::read("SEARCHTreeview.dat");
        chmod(QFile::encodeName(folder.path()).constData(), 0777);
        // Deleting a file needs write permission on its folder, not on the file. The path is
        // relative to the current folder.
        chmod("SearchNotes", 0555);
        // Answers the question that comes before the delete; it has to be queued before the
        // trigger.
        MessageBox::queueAnswer(MessageBox::Yes);
        {
            AsOrdinaryUser user;
            f.trigger("mnuDelWeb");
        }
        chmod("SearchNotes", 0755);
        QCOMPARE(MessageBox::shownTexts().last(), QStringLiteral("Problem deleting old Web Note file."));
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Serious Program Error"));
        QVERIFY(TestFolder::session().EndingNow);
        QCOMPARE(f.main->searches().count(), 2);
        // A normal close writes the tree and the settings; with EndingNow set, the files must keep
        // their old bytes and no new ones may appear.
        f.main->close();
        QCOMPARE(TestFolder::read("SearchFiles/kA.dat"), list);
        QCOMPARE(TestFolder::read("SEARCHTreeview.dat"), tree);
        QVERIFY(!TestFolder::exists("ConfigSEARCH.dat"));
        QVERIFY(!TestFolder::exists("SEARCHTreeview.bak"));
    }
};

LUMBROOK_WIDGET_TEST_MAIN(TestNotes)
#include "tst_notes.moc"
