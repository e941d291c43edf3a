/*
 * Runs the create, rename and delete commands for subject categories through the main window and
 * compares the category tree, the tree file and the search list files with what they should hold.
 * A test first prepares its replies, a DialogScript whose steps act on the dialogs or queued
 * message box answers, and only then triggers the menu action, because the dialog or question
 * comes up while the command runs. Message boxes are recorded, so their texts, titles and icons
 * can be checked afterwards. File contents are compared as exact bytes, with quoting, line order
 * and CRLF line ends included.
 */
#include "WidgetTest.h"
#include "commands/categories/CategoryDialogs.h"
#include "store/TextRules.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QTreeView>

namespace {
// Direct children only, in the order the node stores them, so comparing the result checks the sort
// order as well as the names.
QStringList childTexts(const SubjectCategory *node)
{
    QStringList texts;
    for (const auto &child : node->children)
        texts << child->text;
    return texts;
}

using Fixture = MainFixture;

// The name is captured by value because the step runs later, inside the command, when the caller's
// string may already be gone.
DialogScript::Step typeName(const QString &name)
{
    return [name](QDialog &d) {
        Dialog1 &dialog = as<Dialog1>(d);
        control<QLineEdit>(dialog, "Text1")->setText(name);
        control<QPushButton>(dialog, "OKButton")->click();
    };
}
} // namespace

// The tests share no data: each builds its own TestFolder and then the Fixture. That order
// matters, since locals are destroyed in reverse and the window must go before the folder it works
// in.
class TestCategoryCommands : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function, also after a failed one, so a handler that
    // refers to one test's locals cannot be reached from the next.
    void cleanup() { Modal::setHandler({}); }

    void createAChildOfTheSelectedCategory()
    {
        TestFolder folder;
        Fixture f;
        f.select("kA");
        // Read before the command, so the later comparison proves that the old lines stay byte for
        // byte and exactly one line follows them.
        const QByteArray treeBefore = TestFolder::read("SEARCHTreeview.dat");
        DialogScript script{[](QDialog &d) {
            Dialog1 &dialog = as<Dialog1>(d);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Create a New Subject Category"));
            QVERIFY(control<QPushButton>(dialog, "OKButton")->isDefault());
            // A 41st character cannot be typed.
            QTest::keyClicks(control<QLineEdit>(dialog, "Text1"), QString(41, u'x'));
            QCOMPARE(control<QLineEdit>(dialog, "Text1")->text().size(), 40);
            // Double quotes enclose the fields of the tree file, so the ones typed here are
            // expected back as single quotes, both in the tree and on the disk.
            control<QLineEdit>(dialog, "Text1")->setText("Fish \"and\" frogs");
            control<QPushButton>(dialog, "OKButton")->click();
            QVERIFY(!dialog.isVisible());
        }};
        // Taken before the command because the new key is derived from the time at which the
        // category is made.
        const QDateTime before = QDateTime::currentDateTime();
        f.trigger("mnuAddCat");
        QVERIFY(script.done());

        const SubjectCategory *animals = f.main->categories().find("kA");
        QCOMPARE(childTexts(animals), (QStringList{"Birds", "Fish 'and' frogs"}));
        // Index 1 exists here: the comparison above leaves the test unless there are exactly two
        // children.
        const SubjectCategory *fish = animals->children[1].get();
        // Two keys are accepted because the clock may pass into the next second between taking the
        // time and making the key, as from 10:00:00.9 to 10:00:01.1.
        QVERIFY(fish->key == CategoryKeyText(before) || fish->key == CategoryKeyText(before.addSecs(1)));
        // Appended at once; shown, with its (empty) list.
        QCOMPARE(TestFolder::read("SEARCHTreeview.dat"),
                 treeBefore + "\"kA\",4,\"" + fish->key.toUtf8() + "\",\"Fish 'and' frogs\"\r\n");
        // The new category becomes both the selected and the shown one, so a following create
        // would go below it unless another is selected first.
        QCOMPARE(f.main->currentCategoryKey(), fish->key);
        QCOMPARE(f.main->selectedCategory(), fish);
        QCOMPARE(f.main->searches().count(), 0);
        // The list shown before was written back.
        QVERIFY(TestFolder::exists("SearchFiles/R.dat"));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void anEmptyNameIsRefused()
    {
        TestFolder folder;
        Fixture f;
        DialogScript script{[](QDialog &d) {
            Dialog1 &dialog = as<Dialog1>(d);
            control<QPushButton>(dialog, "OKButton")->click();
            QVERIFY(dialog.isVisible());
            QCOMPARE(MessageBox::shownTexts(),
                     QStringList{"You must specify a Subject Category Name."});
            QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Error trying to Create a Category"));
            QCOMPARE(MessageBox::shown().first().icon, MessageBox::Warning);
            // The refusal leaves the dialog open, so the step has to cancel it for the command to
            // end.
            control<QPushButton>(dialog, "CancelButton")->click();
        }};
        f.trigger("mnuAddCat");
        // Still the four nodes of the start: the top, "Animals", "Birds" and "Books, films".
        QCOMPARE(f.main->categories().nodesInIndexOrder().size(), size_t(4));
        // Blanks are a name.
        DialogScript blanks{typeName("   ")};
        f.trigger("mnuAddCat");
        QCOMPARE(f.main->categories().nodesInIndexOrder().size(), size_t(5));
    }

    // The limit of 40 counts characters: an emoji is one, though it takes
    // two UTF-16 units, and none is cut in half.
    void aNameCountsCharacters()
    {
        TestFolder folder;
        Fixture f;
        // Each rocket takes two UTF-16 units, so left(n * 2) below gives exactly n whole rockets.
        QString rockets;
        for (int i = 0; i < 45; ++i)
            rockets += QString::fromUcs4(U"\U0001F680");
        DialogScript script{[&rockets](QDialog &d) {
            Dialog1 &dialog = as<Dialog1>(d);
            // 25 rockets are 50 units. A limit that counted units would already cut here, one that
            // counts characters keeps them all.
            control<QLineEdit>(dialog, "Text1")->insert(rockets.left(25 * 2));
            QCOMPARE(control<QLineEdit>(dialog, "Text1")->text(), rockets.left(25 * 2));
            // 25 and 20 make 45 characters, of which the first 40, or 80 units, stay.
            control<QLineEdit>(dialog, "Text1")->insert(rockets.left(20 * 2));
            QCOMPARE(control<QLineEdit>(dialog, "Text1")->text(), rockets.left(40 * 2));
            // Offset 3 lies between the two units of the second rocket. The field is full, so the
            // "x" is refused and the pair must stay whole.
            control<QLineEdit>(dialog, "Text1")->setCursorPosition(3);
            control<QLineEdit>(dialog, "Text1")->insert(QStringLiteral("x"));
            QCOMPARE(control<QLineEdit>(dialog, "Text1")->text(), rockets.left(40 * 2));
            control<QPushButton>(dialog, "OKButton")->click();
        }};
        f.trigger("mnuAddCat");
        QCOMPARE(f.main->selectedCategory()->text, rockets.left(40 * 2));
    }

    void twoInOneSecondTheSecondIsRefused()
    {
        TestFolder folder;
        Fixture f;
        f.select("R");
        // Both within one second.
        QTRY_VERIFY_WITH_TIMEOUT(QTime::currentTime().msec() < 300, 2000);
        {
            // The steps are used up in order, one for each dialog: "First" goes to the first
            // command and "Second" to the other.
            DialogScript script{typeName("First"), typeName("Second")};
            f.trigger("mnuAddCat");
            // Creating "First" selected it. Going back to the top makes "Second" its sibling, so
            // the equal key is what sets the two against each other.
            f.select("R");
            f.trigger("mnuAddCat");
        }
        QCOMPARE(MessageBox::shownTexts(), QStringList{"Problem Creating New Category."});
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Critical Program Error"));
        QCOMPARE(childTexts(f.main->categories().root()), (QStringList{"Animals", "Books, films", "First"}));
        // Three lines from the start and one for "First". The top category has no line of its own.
        QCOMPARE(TestFolder::read("SEARCHTreeview.dat").count("\r\n"), 4);
        QVERIFY(!TestFolder::read("SEARCHTreeview.dat").contains("Second"));
    }

    void renameChangesTheTextOnly()
    {
        TestFolder folder;
        Fixture f;
        f.show("kA");
        const QByteArray treeBefore = TestFolder::read("SEARCHTreeview.dat");
        DialogScript script{[](QDialog &d) {
            Dialog2 &dialog = as<Dialog2>(d);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Rename a Subject Category"));
            QCOMPARE(control<QLineEdit>(dialog, "Text1")->text(), QStringLiteral("Animals"));
            // Text1 only shows the old name and is disabled. Text2 starts with the same name and
            // takes the new one.
            QVERIFY(!control<QLineEdit>(dialog, "Text1")->isEnabled());
            QCOMPARE(control<QLineEdit>(dialog, "Text2")->text(), QStringLiteral("Animals"));
            // An empty new name is refused as in the create dialog, and the dialog stays open for
            // another try.
            control<QLineEdit>(dialog, "Text2")->clear();
            control<QPushButton>(dialog, "OKButton")->click();
            QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Error trying to Modify a Category"));
            QVERIFY(dialog.isVisible());
            // The name with its quotes has 13 characters, so 27 of the 40 "z" fit before the limit
            // of 40 is reached.
            QTest::keyClicks(control<QLineEdit>(dialog, "Text2"), "Zoo \"animals\"" + QString(40, u'z'));
            QCOMPARE(control<QLineEdit>(dialog, "Text2")->text().size(), 40);
            control<QPushButton>(dialog, "OKButton")->click();
        }};
        f.trigger("mnuRenameCat");
        const SubjectCategory *renamed = f.main->categories().find("kA");
        QCOMPARE(renamed->text, "Zoo 'animals'" + QString(27, u'z'));
        // Siblings are ordered by text, so the new name moves the category from before "Books,
        // films" to behind it. Its key and its child stay the same.
        QCOMPARE(childTexts(f.main->categories().root()).last(), renamed->text);
        QCOMPARE(control<QLabel>(*f.main, "lblTitle1")->text(), " Web Searches under ... " + renamed->text);
        QCOMPARE(f.main->searches().count(), 2);
        // On the disk at once, in the tree's order, and so at the exit.
        QCOMPARE(TestFolder::read("SEARCHTreeview.dat"),
                 "\"R\",4,\"kB\",\"Books, films\"\r\n\"R\",4,\"kA\",\"Zoo 'animals'" + QByteArray(27, 'z')
                     + "\"\r\n\"kA\",4,\"kA1\",\"Birds\"\r\n");
        QVERIFY(TestFolder::read("SEARCHTreeview.dat") != treeBefore);
        // Closing writes again, and this must not bring back the old name.
        f.main->close();
        QVERIFY(TestFolder::read("SEARCHTreeview.dat").contains("\"R\",4,\"kA\",\"Zoo 'animals'"));
    }

    void theTopCategoryStays()
    {
        TestFolder folder;
        Fixture f;
        // No dialog script is needed: both commands turn the top category down with a message box
        // before a dialog or question appears.
        f.select("R");
        f.trigger("mnuRenameCat");
        f.trigger("mnuDelCat");
        QCOMPARE(MessageBox::shownTexts(), (QStringList{"Cannot modify the TOP level Category.",
                                                        "Cannot delete the TOP level Category."}));
        QCOMPARE(MessageBox::shown()[0].title, QStringLiteral("Error trying to Modify"));
        QCOMPARE(MessageBox::shown()[1].title, QStringLiteral("Error trying to Delete"));
    }

    void deleteAsksAndRemovesTheSubtree()
    {
        TestFolder folder;
        Fixture f;
        f.show("kA");
        // Alters the shown list in memory. If the delete wrote that list back, the file would
        // differ from the bytes read on the next line.
        f.main->searches().setLastSearch(0, "Wed, Dec 16, 2026 10:00");
        const QByteArray listFile = TestFolder::read("SearchFiles/kA.dat");

        MessageBox::queueAnswer(MessageBox::No);
        f.trigger("mnuDelCat");
        const MessageBox::Shown asked = MessageBox::shown().first();
        // The question, then what goes with the category: "Birds", and the
        // two searches of "Animals" (one stamped since the file was read).
        QCOMPARE(asked.text, QStringLiteral(
                                 "Are you sure you want to Delete the Category - ANIMALS - and its Search Items?\n"
                                 "1 sub-category and 2 searches go with it."));
        QCOMPARE(asked.title, QStringLiteral("Delete a Subject Category"));
        QCOMPARE(asked.icon, MessageBox::Question);
        // With No as the default, pressing Enter by habit deletes nothing.
        QCOMPARE(asked.defaultButton, int(MessageBox::No));
        // After No the category is still there and no sync is asked for. Only the confirmed delete
        // below sets SyncNeeded.
        QVERIFY(f.main->categories().find("kA"));
        QVERIFY(!TestFolder::session().SyncNeeded);

        MessageBox::queueAnswer(MessageBox::Yes);
        f.trigger("mnuDelCat");
        QVERIFY(!f.main->categories().find("kA") && !f.main->categories().find("kA1"));
        QVERIFY(TestFolder::session().SyncNeeded);
        // Gone from the tree file at once.
        QCOMPARE(TestFolder::read("SEARCHTreeview.dat"), QByteArray("\"R\",4,\"kB\",\"Books, films\"\r\n"));
        // The deleted category's list is not written anywhere.
        QCOMPARE(TestFolder::read("SearchFiles/kA.dat"), listFile);
        // The shown category was the deleted one, so another must take its place, and the list
        // shown must belong to the category selected in the tree.
        QVERIFY(!f.main->currentCategoryKey().isEmpty());
        QCOMPARE(f.main->currentCategoryKey(), f.main->selectedCategory()->key);
        // Its files go at the exit.
        f.main->close();
        QVERIFY(!TestFolder::exists("SearchFiles/kA.dat"));
    }

    // What goes with a category is counted from the finder once it is ready,
    // from the files before.
    void theDeleteQuestionCounts()
    {
        TestFolder folder;
        Fixture f;
        // Gives "Birds" two searches of its own, so that counts for a whole subtree differ from
        // those for "Animals" alone.
        TestFolder::write("SearchFiles/kA1.dat", "\"Robins\",\"robin\",\"\"\r\n\"Owls\",\"owl\",\"\"\r\n");
        f.show("kB");
        QTRY_VERIFY(f.main->searchIndex().isReady());
        // The finder may have read the folder before the file above was written, so this category
        // is read again.
        f.main->searchIndex().reloadCategory("kA1");
        f.select("kA");
        MessageBox::queueAnswer(MessageBox::No);
        f.trigger("mnuDelCat");
        // Two searches of "Animals" and two of "Birds" make 4. Below, "Birds" alone gives 2, and
        // zero takes the plural "sub-categories".
        QVERIFY(MessageBox::shown().last().text.endsWith("\n1 sub-category and 4 searches go with it."));
        f.select("kA1");
        MessageBox::queueAnswer(MessageBox::No);
        f.trigger("mnuDelCat");
        QVERIFY(MessageBox::shown().last().text.endsWith("\n0 sub-categories and 2 searches go with it."));
    }

    void deletingAnotherCategoryKeepsTheShownList()
    {
        TestFolder folder;
        Fixture f;
        f.show("kA");
        f.main->searches().setLastSearch(1, "Wed, Dec 16, 2026 10:00");
        // A right click selects "Books, films" without showing it.
        f.main->setFocus();
        auto *tree = control<QTreeView>(*f.main, "tvTreeView");
        // An item under a collapsed parent has an empty visualRect, and the click would miss it.
        tree->expandAll();
        // A context menu can run its own event loop and keep mouseClick from returning. The timer
        // still fires in that loop, every 5 ms, and closes the popup once it is up.
        QTimer closeMenu;
        QObject::connect(&closeMenu, &QTimer::timeout, [] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
        closeMenu.start(5);
        const QModelIndex books = f.main->categories().indexFor(f.main->categories().find("kB"));
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualRect(books).center());
        // The rest of the test depends on this state: one category is selected while the list of
        // another is shown.
        QCOMPARE(f.main->selectedCategory()->key, QStringLiteral("kB"));
        QCOMPARE(f.main->currentCategoryKey(), QStringLiteral("kA"));

        MessageBox::queueAnswer(MessageBox::Yes);
        f.trigger("mnuDelCat");
        QVERIFY(MessageBox::shownTexts().first().contains("BOOKS, FILMS"));
        QVERIFY(!f.main->categories().find("kB"));
        // The date set in the shown list reached its file.
        QVERIFY(TestFolder::read("SearchFiles/kA.dat").contains("Wed, Dec 16, 2026 10:00"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here,
// after the class.
LUMBROOK_WIDGET_TEST_MAIN(TestCategoryCommands)
#include "tst_categorycommands.moc"
