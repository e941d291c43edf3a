/*
 * Drives the commands for saved searches through the main window's menu actions and checks the
 * list, the files, the notes and the requests that reach a local server. A test makes a
 * TestFolder, then a Fixture on top of it, and brings up a category. The replies come next, a
 * DialogScript for input dialogs or a queued answer for questions, and only then is the action
 * triggered, because the dialogs open and close inside that call. What is typed ends up in
 * SearchFiles under the category's key, while notes lie in SearchNotes under the search's keyword
 * text. Both are compared byte for byte, as are the request lines that the preview and the browser
 * window send.
 */
#include "LocalServer.h"
#include "WidgetTest.h"
#include "commands/notes/NoteDialogs.h"
#include "commands/searches/SearchDialogs.h"
#include "browser/MDIForm1.h"
#include "browser/ServiceAddress.h"
#include "browser/frmBrowser.h"
#include "store/TextRules.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeView>

namespace {
// Adds the names of the listed searches in row order, read afresh from the model at each call, so
// that one comparison covers both the content and the sorting.
struct Fixture : MainFixture
{
    QStringList names() const
    {
        QStringList n;
        for (const SearchItem &item : main->searches().items())
            n << item.name;
        return n;
    }
};

// Makes a script step that fills in the add dialog and accepts it. The texts are captured by value
// because the step runs later, inside the triggered command, when the caller's temporary strings
// may be gone.
DialogScript::Step addSearch(const QString &name, const QString &keywords)
{
    return [name, keywords](QDialog &d) {
        Dialog3 &dialog = as<Dialog3>(d);
        control<QLineEdit>(dialog, "Text1")->setText(name);
        control<QPlainTextEdit>(dialog, "Text2")->setPlainText(keywords);
        control<QPushButton>(dialog, "OKButton")->click();
    };
}

// The present time in the form a search stores it. Tests that compare it call
// awayFromTheMinuteEdge first, so that the text does not change between the command and the check.
QString now()
{
    return LastSearchText(QDateTime::currentDateTime());
}
} // namespace

class TestSearchCommands : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, also after a failed one, so a
    // handler left behind cannot answer the dialogs of the next test.
    void cleanup()
    {
        Modal::setHandler({});
    }

    void theAddDialog()
    {
        awayFromTheMinuteEdge();
        TestFolder folder;
        Fixture f;
        f.show("kA1"); // no searches yet
        // One step covers the whole life of the dialog: OK is refused twice and the dialog stays
        // open, until the last click is accepted and the trigger below returns.
        DialogScript script{[](QDialog &d) {
            Dialog3 &dialog = as<Dialog3>(d);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Add a New Search"));
            QVERIFY(!control<QPushButton>(dialog, "Command3")->isEnabled());
            // 256 characters, however many UTF-16 units they take.
            control<QLineEdit>(dialog, "Text1")->insert(QString(300, QChar(u'x')));
            QCOMPARE(control<QLineEdit>(dialog, "Text1")->text().size(), 256);
            control<QLineEdit>(dialog, "Text1")->clear();
            // No default button: Enter in the keyword box is a new line.
            for (QPushButton *b : dialog.findChildren<QPushButton *>())
                QVERIFY(!b->isDefault() && !b->autoDefault());
            // With both boxes empty, the focus goes to the name. With a name but no keywords, as
            // in the next try, it goes to the keyword box.
            control<QPushButton>(dialog, "OKButton")->click();
            QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Error trying to Add a Web Search"));
            QCOMPARE(dialog.focusWidget(), static_cast<QWidget *>(control<QLineEdit>(dialog, "Text1")));
            control<QLineEdit>(dialog, "Text1")->setText("Robins, \"red\"");
            control<QPushButton>(dialog, "OKButton")->click();
            QCOMPARE(dialog.focusWidget(), static_cast<QWidget *>(control<QPlainTextEdit>(dialog, "Text2")));
            QVERIFY(dialog.isVisible());

            QTest::keyClicks(control<QPlainTextEdit>(dialog, "Text2"), "robin");
            QTest::keyClick(control<QPlainTextEdit>(dialog, "Text2"), Qt::Key_Return);
            QTest::keyClicks(control<QPlainTextEdit>(dialog, "Text2"), "redbreast");
            QVERIFY(dialog.isVisible());
            QVERIFY(control<QPushButton>(dialog, "Command3")->isEnabled());
            // The switch puts double quotes round the whole text, line break included, and its
            // caption then offers the way back.
            control<QPushButton>(dialog, "Command3")->click();
            QCOMPARE(control<QPlainTextEdit>(dialog, "Text2")->toPlainText(), QStringLiteral("\"robin\nredbreast\""));
            QCOMPARE(control<QPushButton>(dialog, "Command3")->text(), QStringLiteral("Make this a &KEYWORD Search"));
            // Emptying the box also ends the phrase state: the switch is disabled and its caption
            // offers a phrase again, so text typed afterwards starts as plain keywords.
            control<QPlainTextEdit>(dialog, "Text2")->clear();
            QVERIFY(!control<QPushButton>(dialog, "Command3")->isEnabled());
            QCOMPARE(control<QPushButton>(dialog, "Command3")->text(), QStringLiteral("Make this a &PHRASE Search"));
            QTest::keyClicks(control<QPlainTextEdit>(dialog, "Text2"), "robin redbreast");
            control<QPushButton>(dialog, "Command3")->click();
            control<QPushButton>(dialog, "OKButton")->click();
        }};
        f.trigger("mnuAddWeb");
        // Both refusals use the same text, once for the missing name and once for the missing
        // keywords.
        QCOMPARE(MessageBox::shownTexts(), QStringList(2, "You must specify a Web Search Name and Keyword."));
        const SearchItem added = f.main->searches().at(0);
        // Double quotes typed in the name or put round the phrase are stored as single ones, since
        // a double quote marks the end of a field in the file. The single quotes round the
        // keywords are what marks a phrase search.
        QCOMPARE(added.name, QStringLiteral("Robins, 'red'"));
        QCOMPARE(added.keywords, QStringLiteral("'robin redbreast'"));
        QCOMPARE(added.lastSearch, now());
        QCOMPARE(TestFolder::read("SearchFiles/kA1.dat"),
                 "\"Robins, 'red'\",\"'robin redbreast'\",\"" + now().toUtf8() + "\"\r\n");
        QCOMPARE(control<QLabel>(*f.main, "lblTitle1")->text(), QStringLiteral(" Web Searches under ... Birds"));
        // The new search becomes the current row, the one Modify and Delete work on.
        QCOMPARE(control<QTreeView>(*f.main, "lvListView")->currentIndex().row(), 0);
    }

    // Tab walks on from the keyword box to the engine and the phrase switch,
    // which Alt+P works too; Ctrl+Tab types a tab.
    void theKeysOfTheAddDialog()
    {
        TestFolder folder;
        Fixture f;
        f.show("kA1");
        DialogScript script{[](QDialog &d) {
            // Focus moves and access keys only work in an active window, so the test waits for
            // that before it sends a key.
            QApplication::setActiveWindow(&d);
            QVERIFY(QTest::qWaitForWindowActive(&d));
            auto *terms = control<QPlainTextEdit>(d, "Text2");
            terms->setFocus();
            QTest::keyClicks(terms, "rust borrow");
            QTest::keyClick(terms, Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(terms->toPlainText(), QStringLiteral("rust borrow\t"));
            // Takes the typed tab out again; otherwise it would be inside the phrase that is
            // compared at the end.
            QTest::keyClick(terms, Qt::Key_Backspace);
            QTest::keyClick(terms, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), control<QComboBox>(d, "cboSite"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), control<QPushButton>(d, "Command3"));
            // Two steps back, from the phrase switch over the engine box to the keywords.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), terms);
            // The button's access key clicks it, a moment later.
            QTest::keyClick(terms, Qt::Key_P, Qt::AltModifier);
            QTRY_COMPARE(terms->toPlainText(), QStringLiteral("\"rust borrow\""));
            // Cancel drops everything, although valid keywords were in the box: the list stays
            // empty.
            control<QPushButton>(d, "CancelButton")->click();
        }};
        f.trigger("mnuAddWeb");
        QCOMPARE(f.main->searches().count(), 0);
    }

    void modifyShowsThePhraseAndMovesTheNote()
    {
        TestFolder folder;
        Fixture f;
        // A note's file is named after the keyword text, so this one belongs to "Ant", whose
        // keywords are "owl facts", and not to a search called that.
        TestFolder::write("SearchNotes/owl facts.dat", "\"about owls\"\r\n");
        // Loading keeps the order of the file, so "Zebra" is row 0 here although "Ant" sorts
        // before it. The sorting comes with the first change.
        TestFolder::write("SearchFiles/kB.dat", "\"Zebra\",\"'striped horse'\",\"\"\r\n"
                                                "\"Ant\",\"owl facts\",\"Mon, Jan 5, 2004 14:05\"\r\n");
        f.show("kB");
        control<QTreeView>(*f.main, "lvListView")->setCurrentIndex(f.main->searches().index(0, 0));
        DialogScript script{[](QDialog &d) {
            Dialog4 &dialog = as<Dialog4>(d);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Modify a Search"));
            QCOMPARE(control<QLineEdit>(dialog, "Text1")->text(), QStringLiteral("Zebra"));
            // Text1 and Text3 show the old name and keywords and cannot be edited; the new ones go
            // into Text2 and Text4.
            QVERIFY(!control<QLineEdit>(dialog, "Text1")->isEnabled() && !control<QPlainTextEdit>(dialog, "Text3")->isEnabled());
            // The stored single quotes are shown as double ones, so the user sees the phrase as it
            // was typed.
            QCOMPARE(control<QPlainTextEdit>(dialog, "Text3")->toPlainText(), QStringLiteral("\"striped horse\""));
            QCOMPARE(control<QPlainTextEdit>(dialog, "Text4")->toPlainText(), QStringLiteral("\"striped horse\""));
            QCOMPARE(control<QPushButton>(dialog, "Command1")->text(), QStringLiteral("Make this a &KEYWORD Search"));
            // Turning the phrase into keywords takes off the quotes, and the text is then stored
            // without any.
            control<QPushButton>(dialog, "Command1")->click();
            QCOMPARE(control<QPlainTextEdit>(dialog, "Text4")->toPlainText(), QStringLiteral("striped horse"));
            control<QLineEdit>(dialog, "Text2")->setText("Zebra crossing");
            control<QPushButton>(dialog, "OKButton")->click();
        }};
        f.trigger("mnuEditWeb");
        // Sorted again (by name), the date kept, the file rewritten.
        QCOMPARE(f.names(), (QStringList{"Ant", "Zebra crossing"}));
        QCOMPARE(f.main->searches().at(1).keywords, QStringLiteral("striped horse"));
        // The selection follows the changed search to its new place, from row 0 to row 1.
        QCOMPARE(control<QTreeView>(*f.main, "lvListView")->currentIndex().row(), 1);
        QCOMPARE(TestFolder::read("SearchFiles/kB.dat"),
                 QByteArray("\"Ant\",\"owl facts\",\"Mon, Jan 5, 2004 14:05\"\r\n"
                            "\"Zebra crossing\",\"striped horse\",\"\"\r\n"));
        QVERIFY(TestFolder::session().SyncNeeded);

        // A new keyword text takes the note along; the name alone does not touch it.
        TestFolder::session().SyncNeeded = false;
        DialogScript renameOnly{[](QDialog &d) {
            Dialog4 &dialog = as<Dialog4>(d);
            control<QLineEdit>(dialog, "Text2")->setText("Ants");
            control<QPushButton>(dialog, "OKButton")->click();
        }};
        // "Ants" still sorts before "Zebra crossing", so row 0 stays current and the second Modify
        // works on the same search without selecting it again.
        control<QTreeView>(*f.main, "lvListView")->setCurrentIndex(f.main->searches().index(0, 0));
        f.trigger("mnuEditWeb");
        QVERIFY(!TestFolder::session().SyncNeeded);
        QVERIFY(TestFolder::exists("SearchNotes/owl facts.dat"));
        DialogScript newKeywords{[](QDialog &d) {
            Dialog4 &dialog = as<Dialog4>(d);
            control<QPlainTextEdit>(dialog, "Text4")->setPlainText("ant colony");
            control<QPushButton>(dialog, "OKButton")->click();
        }};
        f.trigger("mnuEditWeb");
        // "Owls" in "Animals" has the same keyword text: its note stays.
        QVERIFY(TestFolder::exists("SearchNotes/owl facts.dat"));
        // The note is therefore copied, not moved: it exists under the old and the new keyword
        // text.
        QCOMPARE(TestFolder::read("SearchNotes/ant colony.dat"), QByteArray("\"about owls\"\r\n"));
        QVERIFY(TestFolder::session().SyncNeeded);
    }

    void deleteAsksThenTakesTheNoteAndTheRow()
    {
        TestFolder folder;
        Fixture f;
        TestFolder::write("SearchNotes/owl facts.dat", "\"about owls\"\r\n");
        f.show("kA");
        // Row 1 is "Cats, big"; the note written above belongs to "Owls" in row 0.
        control<QTreeView>(*f.main, "lvListView")->setCurrentIndex(f.main->searches().index(1, 0));
        MessageBox::queueAnswer(MessageBox::No);
        f.trigger("mnuDelWeb");
        const MessageBox::Shown asked = MessageBox::shown().first();
        // The question shows the name in capitals, and No is the default button, so pressing Enter
        // by mistake deletes nothing.
        QCOMPARE(asked.text, QStringLiteral("Are you sure you want to Delete the Search Item - CATS, BIG - ?"));
        QCOMPARE(asked.title, QStringLiteral("Delete a Search Item"));
        QCOMPARE(asked.defaultButton, int(MessageBox::No));
        QCOMPARE(f.main->searches().count(), 2);
        // After a No the current row is the first one, not the one asked about. The next deletion
        // relies on this.
        QCOMPARE(control<QTreeView>(*f.main, "lvListView")->currentIndex().row(), 0);

        MessageBox::queueAnswer(MessageBox::Yes);
        f.trigger("mnuDelWeb"); // "Owls", now selected
        QCOMPARE(f.names(), QStringList{"Cats, big"});
        // No other search has these keywords here, so the note goes with its search.
        QVERIFY(!TestFolder::exists("SearchNotes/owl facts.dat"));
        QCOMPARE(TestFolder::read("SearchFiles/kA.dat"), QByteArray("\"Cats, big\",\"lion\r\ntiger\",\"\"\r\n"));
        QVERIFY(TestFolder::session().SyncNeeded);

        MessageBox::queueAnswer(MessageBox::Yes);
        f.trigger("mnuDelWeb");
        QCOMPARE(f.main->searches().count(), 0);
        // With the last search gone there is no row to hold the focus, so it moves to the category
        // tree. The title drops the category's name and the file has no records left.
        QCOMPARE(f.main->focusWidget(), static_cast<QWidget *>(control<QTreeView>(*f.main, "tvTreeView")));
        QCOMPARE(control<QLabel>(*f.main, "lblTitle1")->text(), QStringLiteral(" Web Searches"));
        QCOMPARE(TestFolder::read("SearchFiles/kA.dat"), QByteArray());

        // An empty list: nothing to modify or delete.
        MessageBox::clearShown();
        f.trigger("mnuEditWeb");
        f.trigger("mnuDelWeb");
        QCOMPARE(MessageBox::shownTexts(), QStringList(2, "You must select a Search Item"));
        QCOMPARE(MessageBox::shown()[0].title, QStringLiteral("Error trying to Modify"));
        QCOMPARE(MessageBox::shown()[1].title, QStringLiteral("Error trying to Delete"));
    }

    // A note that another search has too (the same keyword text, or one that
    // names the same file, in any category) stays with it.
    void aNoteOtherSearchesHaveStays_data()
    {
        QTest::addColumn<QByteArray>("otherList");
        QTest::addColumn<bool>("modify");
        QTest::addColumn<bool>("stays");
        // Each row puts one search into another category. "alone" is the control: its keywords
        // have nothing to do with the note, so the note must go.
        const QByteArray alone = "\"Zebra\",\"striped horse\",\"\"\r\n";
        const QByteArray shared = "\"Owls again\",\"owl facts\",\"\"\r\n";
        // The texts differ, but the part from the "?" on does not count for the file name: "owl
        // facts?more" leads to the same note as "owl facts".
        const QByteArray sameFile = "\"Owls, asked\",\"owl facts?more\",\"\"\r\n";
        QTest::newRow("deleted, alone") << alone << false << false;
        QTest::newRow("deleted, shared") << shared << false << true;
        QTest::newRow("deleted, same file") << sameFile << false << true;
        QTest::newRow("modified, alone") << alone << true << false;
        QTest::newRow("modified, shared") << shared << true << true;
    }
    void aNoteOtherSearchesHaveStays()
    {
        QFETCH(QByteArray, otherList);
        QFETCH(bool, modify);
        QFETCH(bool, stays);
        TestFolder folder;
        Fixture f;
        const QByteArray note = "\"about owls\"\r\n";
        TestFolder::write("SearchNotes/owl facts.dat", note);
        TestFolder::write("SearchFiles/kB.dat", otherList);
        f.show("kA");
        // The row is looked up by name, and the keywords are checked before anything is changed,
        // because the note belongs to this search only through them.
        const int owls = int(f.names().indexOf("Owls"));
        QCOMPARE(f.main->searches().at(owls).keywords, QStringLiteral("owl facts"));
        control<QTreeView>(*f.main, "lvListView")->setCurrentIndex(f.main->searches().index(owls, 0));
        if (modify) {
            DialogScript script{[](QDialog &d) {
                control<QPlainTextEdit>(d, "Text4")->setPlainText("owl lore");
                control<QPushButton>(d, "OKButton")->click();
            }};
            f.trigger("mnuEditWeb");
            // The note is under the new keywords whether or not another search shares the old
            // ones; sharing only decides if the old file stays as well.
            QCOMPARE(TestFolder::read("SearchNotes/owl lore.dat"), note);
        } else {
            MessageBox::queueAnswer(MessageBox::Yes);
            f.trigger("mnuDelWeb");
            QCOMPARE(MessageBox::shown().first().text,
                     QStringLiteral("Are you sure you want to Delete the Search Item - OWLS - ?"));
        }
        // Modify sorts the list by name, which puts "Cats, big" first. Delete leaves just that
        // one.
        const QStringList left = modify ? QStringList{"Cats, big", "Owls"} : QStringList{"Cats, big"};
        QCOMPARE(f.names(), left);
        QCOMPARE(TestFolder::exists("SearchNotes/owl facts.dat"), stays);
        // An undo puts all back as it was.
        f.trigger("mnuUndo");
        QCOMPARE(TestFolder::read("SearchNotes/owl facts.dat"), note);
        // An undone Modify also has to remove the note it made under the new keywords. After a
        // Delete that file was never there.
        QCOMPARE(TestFolder::exists("SearchNotes/owl lore.dat"), false);
    }

    void saveAndSearchOpensTheResultsThenSaves()
    {
        awayFromTheMinuteEdge();
        TestFolder folder;
        LocalServer server;
        Fixture f;
        // Points the service at the local server before anything is opened, so that the requests
        // can be counted here.
        TestFolder::session().ServiceUrls = serviceUrlsFor(server.base());
        f.show("kB");
        DialogScript script{[](QDialog &d) {
            Dialog3 &dialog = as<Dialog3>(d);
            control<QLineEdit>(dialog, "Text1")->setText("Question");
            control<QPlainTextEdit>(dialog, "Text2")->setPlainText("why? because");
            control<QPushButton>(dialog, "Command4")->click();
            QVERIFY(!dialog.isVisible());
        }};
        f.trigger("mnuAddWeb");
        QVERIFY(TestFolder::session().MinimiseOnActivate);
        QVERIFY(MDIForm1::instance(TestFolder::session()));
        frmBrowser *window = MDIForm1::instance(TestFolder::session())->browserWindows().first();
        // Only the keywords before the "?" are sent, "why" for "why? because", while the file
        // checked below keeps the whole text. The request is sent through the event loop, hence
        // the waiting comparison.
        QTRY_COMPARE(server.requestsFor("/seekwellPHP/Alpha%20JSON"),
                     QList<QByteArray>{"GET /seekwellPHP/Alpha%20JSON%20v14.php?sKeyword=why HTTP/1.1"});
        QTRY_COMPARE(window->windowTitle(), QString()); // no title for this window
        // The frame's window around it, and so the frame's caption and its
        // Window menu, lose the loading caption too.
        auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        QVERIFY(sub);
        QTRY_COMPARE(sub->windowTitle(), QString());
        QVERIFY(!MDIForm1::instance(TestFolder::session())->windowTitle().contains(frmBrowser::LoadingCaption));
        QCOMPARE(TestFolder::read("SearchFiles/kB.dat"),
                 "\"Question\",\"why? because\",\"" + now().toUtf8() + "\"\r\n");
    }

    // Right-clicking another category selects it without showing it; a search
    // added then joins the shown list and its file, and nowhere else.
    // A template engine on 127.0.0.1 gets each keyword text cut before its
    // "?" and percent-encoded as UTF-8, for the preview and for the run.
    void aTemplateEngineGetsTheKeywordsWhole()
    {
        TestFolder folder;
        LocalServer server;
        // Each keyword text with the form expected in the request. An "&" left as it is would
        // start a new parameter, and a "+" could be read as a blank, so they have to arrive as %26
        // and %2B.
        const QList<std::pair<QString, QByteArray>> cases{
            {"best pizza", "best%20pizza"},
            {"rock & roll", "rock%20%26%20roll"},
            {"a+b/c", "a%2Bb%2Fc"},
            {"why? because", "why"},
            {QString::fromUtf8("caf\u00e9"), "caf%C3%A9"},
            {QString::fromUtf8("\u65b0\u95fb"), "%E6%96%B0%E9%97%BB"},
        };
        QByteArray file;
        // Loading does not sort, so case i is also row i, which the loop below relies on.
        for (int i = 0; i < cases.size(); ++i)
            file += "\"Search " + QByteArray::number(i) + "\",\"" + cases[i].first.toUtf8() + "\",\"\"\r\n";
        Fixture f;
        TestFolder::write("SearchFiles/kB.dat", file);
        TestFolder::session().ServiceUrls.EngineTemplate = server.base() + "/engine?x=1&q={searchTerms}";
        f.show("kB");
        for (int i = 0; i < cases.size(); ++i) {
            const QByteArray request = "GET /engine?x=1&q=" + cases[i].second + " HTTP/1.1";
            f.main->selectSearchRow(i);
            f.main->ShowSelectedSearch();
            // The preview sends the first request and the browser window the second. Each is
            // awaited before the next step, and no two cases encode alike, so the counts 1 and 2
            // belong to this case alone.
            QTRY_VERIFY2(server.requestsFor("/engine").count(request) == 1, request);
            f.trigger("mBrowser");
            QTRY_VERIFY2(server.requestsFor("/engine").count(request) == 2, request);
        }
        // With a template set, nothing may go to the built-in service's path.
        QCOMPARE(server.requestsFor("/seekwellPHP"), QList<QByteArray>());
    }

    // Add and Modify choose the engine a search runs on: kept with the
    // keywords, shown again by Modify, used by the preview and the run; the
    // default engine is stored as no engine, so that the search follows it.
    void aSearchKeepsTheEngineItWasMadeFor()
    {
        awayFromTheMinuteEdge();
        TestFolder folder;
        LocalServer server;
        Fixture f;
        // A reference, not a copy: the engine list is set here and shortened further down in the
        // running session's own settings.
        SearchServiceUrls &urls = TestFolder::session().ServiceUrls;
        urls.Engines = {{"Code", server.base() + "/code?q={searchTerms}"},
                        {"Wiki", server.base() + "/wiki?search={searchTerms}"}};
        f.show("kA1");
        // Builds a step for the add dialog that also picks an engine. It first checks that the
        // default service is preselected and that the box has three entries, the default and the
        // two engines set above.
        const auto add = [](const QString &name, const QString &terms, const QString &engine) {
            return [=](QDialog &d) {
                auto *site = control<QComboBox>(d, "cboSite");
                QCOMPARE(site->currentText(), QStringLiteral("Lumbrook service"));
                QCOMPARE(site->count(), 3);
                control<QLineEdit>(d, "Text1")->setText(name);
                control<QPlainTextEdit>(d, "Text2")->setPlainText(terms);
                site->setCurrentText(engine);
                control<QPushButton>(d, "OKButton")->click();
            };
        };
        {
            // Two steps for two triggers, used in order; done() shows that neither was left over.
            // The block ends this script before the next one is made.
            DialogScript script{add("Borrow", "\"rust borrow\"", "Code"), add("Plain", "plain", "Lumbrook service")};
            f.trigger("mnuAddWeb");
            f.trigger("mnuAddWeb");
            QVERIFY(script.done());
        }
        // The engine is kept in the keyword field as "?site=Code" after the terms. The search made
        // for the default service has no such ending.
        QCOMPARE(TestFolder::read("SearchFiles/kA1.dat"),
                 "\"Borrow\",\"'rust borrow'?site=Code\",\"" + now().toUtf8() + "\"\r\n"
                 "\"Plain\",\"plain\",\"" + now().toUtf8() + "\"\r\n");

        // The run and the preview go to the search's engine, the phrase in double quotes.
        f.main->selectSearchRow(0);
        f.main->ShowSelectedSearch();
        f.trigger("mBrowser");
        // Two equal requests, one from the preview and one from the run. The stored single quotes
        // go out as double ones, %22.
        QTRY_COMPARE(server.requestsFor("/code").count("GET /code?q=%22rust%20borrow%22 HTTP/1.1"), 2);

        // Modify shows the terms and the engine, and moves the search to another.
        {
            DialogScript script{[](QDialog &d) {
                Dialog4 &dialog = as<Dialog4>(d);
                // The "?site=" ending is split off before the terms are shown; the engine appears
                // only in its own box.
                QCOMPARE(control<QPlainTextEdit>(dialog, "Text3")->toPlainText(), QStringLiteral("\"rust borrow\""));
                QCOMPARE(control<QPlainTextEdit>(dialog, "Text4")->toPlainText(), QStringLiteral("\"rust borrow\""));
                auto *site = control<QComboBox>(dialog, "cboSite");
                QCOMPARE(site->currentText(), QStringLiteral("Code"));
                site->setCurrentText("Wiki");
                control<QPushButton>(dialog, "OKButton")->click();
            }};
            f.main->selectSearchRow(0);
            f.trigger("mnuEditWeb");
            QVERIFY(script.done());
        }
        QVERIFY(TestFolder::read("SearchFiles/kA1.dat").contains("\"'rust borrow'?site=Wiki\""));
        // Nothing here asks for a preview or a run, so this request comes from the Modify command
        // itself, which loads the changed search again.
        QTRY_VERIFY(server.requestsFor("/wiki").contains("GET /wiki?search=%22rust%20borrow%22 HTTP/1.1"));

        // An engine gone from the settings stays the search's until it is changed.
        urls.Engines.removeLast();
        DialogScript script{[](QDialog &d) {
            auto *site = control<QComboBox>(d, "cboSite");
            QCOMPARE(site->currentText(), QStringLiteral("Wiki"));
            d.reject();
        }};
        f.main->selectSearchRow(0);
        f.trigger("mnuEditWeb");
        QVERIFY(script.done());
    }

    void addingAfterARightClickGoesToTheShownList()
    {
        awayFromTheMinuteEdge();
        TestFolder folder;
        Fixture f;
        f.show("kA");
        // Only selects the category: the list still shows "kA", so the selected and the shown
        // category now differ.
        f.main->selectCategory(f.main->categories().find("kB"));
        DialogScript script{addSearch("Lynx", "lynx")};
        f.trigger("mnuAddWeb");
        // A new search goes to the end of the list; unlike Modify, adding does not sort.
        QCOMPARE(f.names(), (QStringList{"Owls", "Cats, big", "Lynx"}));
        QVERIFY(TestFolder::read("SearchFiles/kA.dat").endsWith("\"Lynx\",\"lynx\",\"" + now().toUtf8() + "\"\r\n"));
        QVERIFY(!TestFolder::exists("SearchFiles/kB.dat"));
        // Leaving the list and coming back would show a search written to the wrong file, or
        // written twice.
        f.show("kB");
        f.show("kA");
        QCOMPARE(TestFolder::read("SearchFiles/kA.dat").count("Lynx"), 1);
        QCOMPARE(TestFolder::read("SearchFiles/kB.dat"), QByteArray());
    }

    // Create, add, modify, delete, restart: the files and the screen agree.
    void aRoundTrip()
    {
        awayFromTheMinuteEdge();
        TestFolder folder;
        {
            Fixture f;
            // With the root selected, the new category becomes one of its direct children, where
            // the search after the restart looks for it.
            f.main->selectCategory(f.main->categories().root());
            {
                // One step for each of the four triggers below, in the same order: first the
                // category, then three searches that land in it.
                DialogScript script{[](QDialog &d) {
                                        auto &dialog = d;
                                        dialog.findChild<QLineEdit *>("Text1")->setText("Recipes, \"quick\"");
                                        dialog.findChild<QPushButton *>("OKButton")->click();
                                    },
                                    addSearch("Soup, hot", "tomato \"soup\"\nbasil"),
                                    addSearch("Bread", "sourdough"), addSearch("Cake", "lemon cake")};
                f.trigger("mnuAddCat");
                f.trigger("mnuAddWeb");
                f.trigger("mnuAddWeb");
                f.trigger("mnuAddWeb");
            }
            // Added in the order "Soup, hot", "Bread", "Cake" and not yet sorted, so row 1 is
            // "Bread".
            control<QTreeView>(*f.main, "lvListView")->setCurrentIndex(f.main->searches().index(1, 0));
            {
                DialogScript script{[](QDialog &d) {
                    Dialog4 &dialog = as<Dialog4>(d);
                    control<QLineEdit>(dialog, "Text2")->setText("Bread, rye");
                    control<QPlainTextEdit>(dialog, "Text4")->setPlainText("rye bread");
                    control<QPushButton>(dialog, "OKButton")->click();
                }};
                f.trigger("mnuEditWeb");
            }
            control<QTreeView>(*f.main, "lvListView")->setCurrentIndex(f.main->searches().index(1, 0));
            MessageBox::queueAnswer(MessageBox::Yes);
            f.trigger("mnuDelWeb"); // "Cake", second after the name sort
            QCOMPARE(f.names(), (QStringList{"Bread, rye", "Soup, hot"}));
            // The question before the deletion is the only message; no command reported an error.
            QVERIFY(MessageBox::shownTexts().size() == 1);
            f.main->close();
        }
        // The first window is closed and destroyed by now, so whatever the new one shows has been
        // read from the files.
        TestFolder::restart();
        auto main = loadedMainWindow();
        const SubjectCategory *recipes = nullptr;
        // The key of the new category was made by the program and is not known here, so the
        // category is found by its text, in which the double quotes have become single ones.
        for (const auto &child : main->categories().root()->children) {
            if (child->text == "Recipes, 'quick'")
                recipes = child.get();
        }
        QVERIFY(recipes);
        main->selectCategory(recipes);
        // Selecting alone does not load the list; this call does.
        main->ShowSelectedCategory();
        // The "\n" typed in the keywords comes back as CR LF, and "Bread, rye" still has the date
        // it was given when added.
        QCOMPARE(main->searches().items(),
                 (SearchList{{"Bread, rye", "rye bread", now()},
                             {"Soup, hot", "tomato 'soup'\r\nbasil", now()}}));
        // The list file is named after the category's key, not its text, so quotes and commas in
        // the text never get into a file name.
        QCOMPARE(TestFolder::read("SearchFiles/" + recipes->key + ".dat"),
                 "\"Bread, rye\",\"rye bread\",\"" + now().toUtf8() + "\"\r\n\"Soup, hot\",\"tomato 'soup'\r\nbasil\",\""
                     + now().toUtf8() + "\"\r\n");
    }
};

LUMBROOK_WIDGET_TEST_MAIN(TestSearchCommands)
#include "tst_searchcommands.moc"
