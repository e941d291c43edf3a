#include "WidgetTest.h"
#include "edit/NoteDialogs.h"
#include "ui_Dialog5.h"
#include "ui_Dialog6.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeView>

namespace {
using Fixture = MainFixture;
} // namespace

class TestNotes : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Modal::setHandler({}); }

    void categoryNoteRoundTrip()
    {
        TestFolder folder;
        Fixture f;
        f.main->selectCategory(f.main->categories().find("kA"));
        DialogScript script{
            [](QDialog &d) {
                Dialog5 &dialog = as<Dialog5>(d);
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Subject Category Notes"));
                QCOMPARE(dialog.ui->Label1->text(), QStringLiteral("Animals"));
                QVERIFY(dialog.ui->Text3->toPlainText().isEmpty());
                for (QPushButton *b : dialog.findChildren<QPushButton *>())
                    QVERIFY(!b->isDefault());
                QTest::keyClicks(dialog.ui->Text3, "Watch \"big\" cats");
                QTest::keyClick(dialog.ui->Text3, Qt::Key_Return);
                QTest::keyClicks(dialog.ui->Text3, "second line");
                QVERIFY(dialog.isVisible()); // Enter made a line, not a save
                dialog.ui->OKButton->click();
            },
            [](QDialog &d) {
                Dialog5 &dialog = as<Dialog5>(d);
                QCOMPARE(dialog.ui->Text3->toPlainText(), QStringLiteral("Watch 'big' cats\nsecond line"));
                dialog.ui->Command1->click(); // Clear, then Cancel: the file stays
                QVERIFY(dialog.ui->Text3->toPlainText().isEmpty());
                dialog.ui->CancelButton->click();
            },
            [](QDialog &d) {
                Dialog5 &dialog = as<Dialog5>(d);
                dialog.ui->Command1->click(); // Clear, then Save: the file goes
                dialog.ui->OKButton->click();
            }};
        f.trigger("mnuCatNote");
        const QByteArray saved("\"Watch 'big' cats\r\nsecond line\"\r\n");
        QCOMPARE(TestFolder::read("SearchCatNotes/kA.dat"), saved);
        f.trigger("mnuCatNote");
        QCOMPARE(TestFolder::read("SearchCatNotes/kA.dat"), saved);
        f.trigger("mnuCatNote");
        QVERIFY(!TestFolder::exists("SearchCatNotes/kA.dat"));
        QVERIFY(script.done());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void aNotesFileWithoutARecord()
    {
        TestFolder folder;
        Fixture f;
        TestFolder::write("SearchCatNotes/R.dat", "");
        f.main->selectCategory(f.main->categories().root());
        DialogScript script{[](QDialog &d) {
            Dialog5 &dialog = as<Dialog5>(d);
            QCOMPARE(dialog.ui->Label1->text(), QStringLiteral("Top"));
            QVERIFY(dialog.ui->Text3->toPlainText().isEmpty());
            dialog.ui->Text3->setPlainText("now with a note");
            dialog.ui->OKButton->click();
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
        control<QTreeView>(*f.main, "lvListView")->setCurrentIndex(f.main->searches().index(1, 0));
        DialogScript script{[](QDialog &d) {
            Dialog6 &dialog = as<Dialog6>(d);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Search Notes"));
            QCOMPARE(dialog.ui->Label1->text(), QStringLiteral("Cats, big"));
            QVERIFY(dialog.ui->Text2->isEnabled());
            dialog.ui->Text2->setPlainText("Lions \"roar\"");
            dialog.ui->OKButton->click();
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
            QCOMPARE(dialog.ui->Label1->text(), QStringLiteral("No Web Address selected"));
            QVERIFY(!dialog.ui->Text2->isEnabled());
            dialog.ui->OKButton->click();
        }};
        f.trigger("mnuWebNote");
        QVERIFY(script.done());
        QCOMPARE(TestFolder::files("SearchNotes"), QStringList());
    }

    void theLengthLimit_data()
    {
        QTest::addColumn<int>("letters");
        QTest::addColumn<bool>("opens");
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
        TestFolder::write("SearchNotes/owl facts.dat", "\"about owls\"\r\n");
        f.show("kA");
        const QByteArray list = TestFolder::read("SearchFiles/kA.dat");
        const QByteArray tree = TestFolder::read("SEARCHTreeview.dat");
        chmod(QFile::encodeName(folder.path()).constData(), 0777);
        chmod("SearchNotes", 0555);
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
        f.main->close();
        QCOMPARE(TestFolder::read("SearchFiles/kA.dat"), list);
        QCOMPARE(TestFolder::read("SEARCHTreeview.dat"), tree);
        QVERIFY(!TestFolder::exists("ConfigSEARCH.dat"));
        QVERIFY(!TestFolder::exists("SEARCHTreeview.bak"));
    }
};

LUMBROOK_WIDGET_TEST_MAIN(TestNotes)
#include "tst_notes.moc"
