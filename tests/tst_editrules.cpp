#include "TestFolder.h"
#include "store/Notes.h"
#include "edit/SearchFields.h"

#include <QTest>

class TestEditRules : public QObject
{
    Q_OBJECT
private slots:
    // Each row: what is typed or pressed, and what the box and switch show then.
    // "T:text" types a new box text, "S" presses the switch, "O:text" opens on a
    // stored keyword text.
    void phraseSwitch_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("phrase");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("new dialog") << QStringList{} << "" << false << false;
        QTest::newRow("typing enables") << QStringList{"T:big cats"} << "big cats" << false << true;
        QTest::newRow("to a phrase") << QStringList{"T:big cats", "S"} << "\"big cats\"" << true
                                     << true;
        QTest::newRow("twice gives the text back")
            << QStringList{"T:big cats", "S", "S"} << "big cats" << false << true;
        QTest::newRow("quotes typed too") << QStringList{"T:\"big\" cats", "S"}
                                          << "\"\"big\" cats\"" << true << true;
        QTest::newRow("back when the quotes were removed by hand")
            << QStringList{"T:big cats", "S", "T:big cats", "S"} << "big cats" << false << true;
        QTest::newRow("clearing resets") << QStringList{"T:big cats", "S", "T:"} << "" << false
                                         << false;
        QTest::newRow("opening a stored phrase") << QStringList{"O:'big cats'"} << "\"big cats\""
                                                 << true << true;
        QTest::newRow("opening keywords") << QStringList{"O:big cats"} << "big cats" << false
                                          << true;
        QTest::newRow("one quote is no phrase") << QStringList{"O:'"} << "'" << false << true;
    }
    void phraseSwitch()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, text);
        QFETCH(bool, phrase);
        QFETCH(bool, enabled);
        PhraseSwitch sw;
        QString box;
        for (const QString &step : steps) {
            if (step == "S") {
                box = sw.toggle(box);
                sw.keywordsChanged(box);
            } else if (step.startsWith("T:")) {
                box = step.mid(2);
                sw.keywordsChanged(box);
            } else {
                box = sw.open(step.mid(2));
            }
        }
        QCOMPARE(box, text);
        QCOMPARE(sw.phraseMode(), phrase);
        QCOMPARE(sw.enabled(), enabled);
        QCOMPARE(sw.caption(), phrase ? PhraseSwitch::KeywordCaption : PhraseSwitch::PhraseCaption);
    }

    void fields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("focus");
        QTest::newRow("both") << "Owls" << "owl facts" << true << int(SearchFields::Focus::None);
        QTest::newRow("blanks pass") << " " << "  " << true << int(SearchFields::Focus::None);
        QTest::newRow("no keywords") << "Owls" << "" << false << int(SearchFields::Focus::Keywords);
        QTest::newRow("no name") << "" << "owl" << false << int(SearchFields::Focus::Name);
        QTest::newRow("neither") << "" << "" << false << int(SearchFields::Focus::Name);
    }
    void fields()
    {
        QFETCH(QString, name);
        QFETCH(QString, keywords);
        QFETCH(bool, ok);
        QFETCH(int, focus);
        const SearchFields f = CheckSearchFields(name, keywords);
        QCOMPARE(f.ok, ok);
        QCOMPARE(int(f.focus), focus);
    }

    void quotesBecomeSingle()
    {
        const SearchFields f = CheckSearchFields("say \"hi\"", "\"big cats\"");
        QCOMPARE(f.name, QStringLiteral("say 'hi'"));
        QCOMPARE(f.keywords, QStringLiteral("'big cats'"));
        QCOMPARE(categoryNameFrom("The \"best\""), QStringLiteral("The 'best'"));
        QCOMPARE(categoryNameFrom("   "), QStringLiteral("   "));
    }

    void notesRoundTrip()
    {
        TestFolder folder;
        QDir().mkdir("SearchNotes");
        const QString path = Notes::searchNotePath(folder.path(), "owl facts?more");
        QCOMPARE(path, folder.path() + "/SearchNotes/owl facts.dat");
        QVERIFY(Notes::writeNote(folder.data(), path, "First \"line\"\r\nsecond, with a comma\r\n"));
        QCOMPARE(TestFolder::read(path),
                 QByteArray("\"First 'line'\r\nsecond, with a comma\r\n\"\r\n"));
        QCOMPARE(Notes::readNote(folder.data(), path), std::optional<QString>("First 'line'\r\nsecond, with a comma\r\n"));
        TestFolder::write("SearchNotes/empty.dat", "");
        QCOMPARE(Notes::readNote(folder.data(), "SearchNotes/empty.dat"), std::nullopt);
        QCOMPARE(Notes::readNote(folder.data(), "SearchNotes/missing.dat"), std::nullopt);
        QCOMPARE(Notes::categoryNotePath(folder.path(), "lun.janv.52004140509"),
                 folder.path() + "/SearchCatNotes/lunjanv52004140509.dat");
        QCOMPARE(Notes::searchNotePath(folder.path(), "?everything"),
                 folder.path() + "/SearchNotes/.dat");
    }

    void notesFollowTheirKeywords()
    {
        TestFolder folder;
        QDir().mkdir("SearchNotes");
        TestFolder::write("SearchNotes/owl facts.dat", "\"owl note\"\r\n");
        TestFolder::write("SearchNotes/owls.dat", "\"another search's note\"\r\n");

        // Same file name for both texts: the note stays.
        QVERIFY(Notes::moveSearchNote(folder.data(), "owl facts", QString("owl facts!")));
        QCOMPARE(TestFolder::read("SearchNotes/owl facts.dat"), QByteArray("\"owl note\"\r\n"));
        // Moved over another search's note of the new keywords.
        QVERIFY(Notes::moveSearchNote(folder.data(), "owl facts", QString("owls")));
        QVERIFY(!TestFolder::exists("SearchNotes/owl facts.dat"));
        QCOMPARE(TestFolder::read("SearchNotes/owls.dat"), QByteArray("\"owl note\"\r\n"));
        // Deleted with the search; nothing to do without a note.
        QVERIFY(Notes::moveSearchNote(folder.data(), "owls", std::nullopt));
        QVERIFY(!TestFolder::exists("SearchNotes/owls.dat"));
        QVERIFY(Notes::moveSearchNote(folder.data(), "no note here", QString("x")));
        QCOMPARE(TestFolder::files("SearchNotes"), QStringList());
    }

    void aReadOnlyNotesFolderFailsTheMove()
    {
        TestFolder folder;
        QDir().mkdir("SearchNotes");
        TestFolder::write("SearchNotes/owl.dat", "\"note\"\r\n");
        chmod(".", 0777);
        chmod("SearchNotes", 0555);
        {
            AsOrdinaryUser user;
            QVERIFY(QFileInfo::exists("SearchNotes/owl.dat"));
            QVERIFY(!Notes::moveSearchNote(folder.data(), "owl", std::nullopt));
            QVERIFY(!Notes::moveSearchNote(folder.data(), "owl", QString("hawk")));
        }
        chmod("SearchNotes", 0755);
        QCOMPARE(TestFolder::files("SearchNotes"), QStringList{"owl.dat"});
    }
};

QTEST_GUILESS_MAIN(TestEditRules)
#include "tst_editrules.moc"
