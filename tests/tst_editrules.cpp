/*
 * Checks the rules behind editing a search: the switch between keywords and a quoted phrase, the
 * check of the name and keywords, and the notes kept in files named after the keywords. The first
 * two work on plain strings and are mostly driven by tables. The note tests work on real files in
 * a TestFolder, because their subject is which file a text leads to and what happens to it when
 * the keywords change or the search is deleted.
 */
#include "TestFolder.h"
#include "store/Notes.h"
#include "commands/searches/SearchFields.h"

#include <QCryptographicHash>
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
        // Quotes typed by the user are kept and an outer pair is added around them, so the result
        // starts with two quotes.
        QTest::newRow("quotes typed too") << QStringList{"T:\"big\" cats", "S"}
                                          << "\"\"big\" cats\"" << true << true;
        // Phrase mode is still on, but the text has lost its quotes. Switching back may only take
        // off quotes that are there; cutting the first and last character blindly would leave "ig
        // cat".
        QTest::newRow("back when the quotes were removed by hand")
            << QStringList{"T:big cats", "S", "T:big cats", "S"} << "big cats" << false << true;
        // Emptying the box also ends phrase mode, so the next text typed starts as keywords.
        QTest::newRow("clearing resets") << QStringList{"T:big cats", "S", "T:"} << "" << false
                                         << false;
        // A stored phrase has single quotes; opening it turns the outer pair into double quotes
        // and switches phrase mode on.
        QTest::newRow("opening a stored phrase") << QStringList{"O:'big cats'"} << "\"big cats\""
                                                 << true << true;
        QTest::newRow("opening keywords") << QStringList{"O:big cats"} << "big cats" << false
                                          << true;
        // A single quote character is both the first and the last of its text, so testing the two
        // ends alone would take it for a phrase.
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
                // The new text is reported as a change after the toggle too, and that report must
                // not undo the mode just set.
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
        // The caption names the mode that a press leads to, not the current one: in phrase mode it
        // offers keywords.
        QCOMPARE(sw.caption(), phrase ? PhraseSwitch::KeywordCaption : PhraseSwitch::PhraseCaption);
    }

    void fields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("focus");
        QTest::newRow("both") << "Owls" << "owl facts" << true << int(SearchFields::Focus::None);
        // Only an empty text fails; blanks are not trimmed away first.
        QTest::newRow("blanks pass") << " " << "  " << true << int(SearchFields::Focus::None);
        QTest::newRow("no keywords") << "Owls" << "" << false << int(SearchFields::Focus::Keywords);
        QTest::newRow("no name") << "" << "owl" << false << int(SearchFields::Focus::Name);
        // With both missing, the name gets the focus before the keywords.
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
        // The outer quotes of a phrase change too. The result 'big cats' is the stored form that
        // PhraseSwitch::open turns back into a phrase.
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
        // Double quotes enclose the whole note in the file, so those inside become single. Line
        // breaks and commas stay as they are, and the note's own last line break comes before the
        // closing quote.
        QCOMPARE(TestFolder::read(path),
                 QByteArray("\"First 'line'\r\nsecond, with a comma\r\n\"\r\n"));
        QCOMPARE(Notes::readNote(folder.data(), path), std::optional<QString>("First 'line'\r\nsecond, with a comma\r\n"));
        TestFolder::write("SearchNotes/empty.dat", "");
        // An empty file reads as no note, the same as a missing one, and not as an empty text.
        QCOMPARE(Notes::readNote(folder.data(), "SearchNotes/empty.dat"), std::nullopt);
        QCOMPARE(Notes::readNote(folder.data(), "SearchNotes/missing.dat"), std::nullopt);
        // The dots of the category key are dropped from the file name.
        QCOMPARE(Notes::categoryNotePath(folder.path(), "lun.janv.52004140509"),
                 folder.path() + "/SearchCatNotes/lunjanv52004140509.dat");
        // The name ends at the question mark, so here nothing is left of it and the file is just
        // ".dat".
        QCOMPARE(Notes::searchNotePath(folder.path(), "?everything"),
                 folder.path() + "/SearchNotes/.dat");
    }

    void noteNames_data()
    {
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<QString>("name");
        // Texts whose letters and digits are all ASCII keep the names they had.
        QTest::newRow("ASCII") << "owl facts?more" << "owl facts";
        QTest::newRow("ASCII, nothing left") << "?everything" << "";
        // ASCII signs give an empty name, while the stars in the last row give a hash: the hash is
        // only for texts with characters outside ASCII.
        QTest::newRow("ASCII signs only") << "+++" << "";
        QTest::newRow("Chinese") << "新闻" << "新闻";
        QTest::newRow("Japanese, another file") << "日本" << "日本";
        QTest::newRow("accented") << "Café au lait" << "Café au lait";
        // An e followed by the combining accent U+0301 gives the same name as the single character
        // é, so both spellings find the same note.
        QTest::newRow("decomposed is composed") << "Cafe\u0301" << "Café";
        // The vowel signs are combining marks, not letters; a filter that kept only letters and
        // digits would drop them.
        QTest::newRow("Devanagari with its vowel signs") << "हिन्दी" << "हिन्दी";
        // The name is "~" and the first 16 hex digits of the SHA-256 of the text's UTF-8 bytes.
        QTest::newRow("no letter left: a hash")
            << "★★" << "~" + QString::fromLatin1(QCryptographicHash::hash("★★", QCryptographicHash::Sha256).toHex().left(16));
    }

    void noteNames()
    {
        QFETCH(QString, keywords);
        QFETCH(QString, name);
        QCOMPARE(Notes::WebNoteKey(keywords), name);
        // The name earlier versions gave differs only where a letter is not ASCII.
        if (std::all_of(keywords.begin(), keywords.end(), [](QChar c) { return c.unicode() < 0x80; }))
            QCOMPARE(Notes::legacyWebNoteKey(keywords), name);
    }

    // Notes stored under the one name that all non-Latin keyword texts shared
    // are still read, until a search's own note is written; they are never
    // deleted along with one search.
    void sharedNotesOfEarlierVersions()
    {
        TestFolder folder;
        TestFolder::write("SearchNotes/.dat", "\"shared note\"\r\n");
        DataFolder &data = folder.data();
        // There is no file of its own for this text yet, so the read falls back to ".dat".
        QCOMPARE(Notes::readSearchNote(data, "新闻"), std::optional<QString>("shared note"));
        QVERIFY(Notes::writeNote(data, Notes::searchNotePath(folder.path(), "新闻"), "news"));
        QCOMPARE(Notes::readSearchNote(data, "新闻"), std::optional<QString>("news"));
        QCOMPARE(Notes::readSearchNote(data, "日本"), std::optional<QString>("shared note"));

        // Modified: the changed search takes a copy; deleted: the shared file stays.
        QVERIFY(Notes::moveSearchNote(data, "日本", QString("日本語")));
        QCOMPARE(Notes::readSearchNote(data, "日本語"), std::optional<QString>("shared note"));
        // This search has no note of its own, so deleting it has nothing to remove and still
        // succeeds.
        QVERIFY(Notes::moveSearchNote(data, "日本", std::nullopt));
        QVERIFY(Notes::moveSearchNote(data, "新闻", std::nullopt));
        QVERIFY(!TestFolder::exists("SearchNotes/新闻.dat"));
        QCOMPARE(TestFolder::read("SearchNotes/.dat"), QByteArray("\"shared note\"\r\n"));
        QCOMPARE(TestFolder::read("SearchNotes/日本語.dat"), QByteArray("\"shared note\"\r\n"));

        // Saved empty: the shared note shows no more for that search, and
        // stays for the others; an own note saved empty goes with its file.
        QVERIFY(Notes::clearSearchNote(data, "韓国"));
        // Either no note or an empty one is accepted here; what matters is that the shared text is
        // gone.
        QCOMPARE(Notes::readSearchNote(data, "韓国").value_or(QString()), QString());
        // The empty file has to exist: without it the next read would fall back to the shared note
        // again.
        QVERIFY(TestFolder::exists("SearchNotes/韓国.dat"));
        QCOMPARE(Notes::readSearchNote(data, "中国"), std::optional<QString>("shared note"));
        QVERIFY(Notes::writeNote(data, Notes::searchNotePath(folder.path(), "owls"), "hoot"));
        QVERIFY(Notes::clearSearchNote(data, "owls"));
        // The old name for "owls" is the same as the new one, so no shared note lies behind it and
        // the file can simply go.
        QVERIFY(!TestFolder::exists("SearchNotes/owls.dat"));
        QVERIFY(Notes::clearSearchNote(data, "nothing stored"));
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
        // The move without a note succeeded and left no empty x.dat behind.
        QCOMPARE(TestFolder::files("SearchNotes"), QStringList());
    }

    void aReadOnlyNotesFolderFailsTheMove()
    {
        TestFolder folder;
        QDir().mkdir("SearchNotes");
        TestFolder::write("SearchNotes/owl.dat", "\"note\"\r\n");
        // Opens the test folder to other users, so that the ordinary user below can get through to
        // SearchNotes.
        chmod(".", 0777);
        // Removing or renaming a file needs write permission on its folder, whatever the
        // permissions of the file itself are.
        chmod("SearchNotes", 0555);
        {
            // Root is not held back by permission bits, so the failure shows only under an
            // ordinary user.
            AsOrdinaryUser user;
            // Proves that the file can be reached, so the failures below come from the write
            // protection and not from a closed path.
            QVERIFY(QFileInfo::exists("SearchNotes/owl.dat"));
            QVERIFY(!Notes::moveSearchNote(folder.data(), "owl", std::nullopt));
            QVERIFY(!Notes::moveSearchNote(folder.data(), "owl", QString("hawk")));
        }
        // Gives back the write permission, without which the folder's contents could not be
        // deleted later.
        chmod("SearchNotes", 0755);
        // The note is still under its old name, and the failed move left no hawk.dat.
        QCOMPARE(TestFolder::files("SearchNotes"), QStringList{"owl.dat"});
    }
};

QTEST_GUILESS_MAIN(TestEditRules)
#include "tst_editrules.moc"
