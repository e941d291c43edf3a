#include "TestFolder.h"
#include "store/DataFolders.h"
#include "store/SearchFile.h"

#include <QTest>

class TestSearchFile : public QObject
{
    Q_OBJECT
private slots:
    void missingFileIsNoListAndNoMessage()
    {
        TestFolder folder;
        QDir().mkdir(DataFiles::SearchFiles);
        QCOMPARE(LoadSearchList("nothing"), std::nullopt);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void commasLineBreaksAndDatesSurvive()
    {
        TestFolder folder;
        QDir().mkdir(DataFiles::SearchFiles);
        const SearchList items{
            {"Cheap flights, hotels, cars", "flights\r\nLondon Paris", "Mon, Jan 5, 2004 14:05"},
            {"Empty date", "x", ""},
            {"Ünïcödé", "'exact phrase'", "Tue, Sep 2, 2014 16:53"}};
        SaveSearchList("K1", items);
        QVERIFY(TestFolder::read("SearchFiles/K1.dat")
                    .startsWith("\"Cheap flights, hotels, cars\",\"flights\r\nLondon Paris\",\"Mon, "
                                "Jan 5, 2004 14:05\"\r\n"));
        QCOMPARE(LoadSearchList("K1"), std::optional<SearchList>(items));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void datesWithSecondsLoseThemOnLoad()
    {
        TestFolder folder;
        TestFolder::write("SearchFiles/K.dat",
                          "\"a\",\"k\",\"Mon, Jan 5, 2004 14:05:09\"\r\n"
                          "\"b\",\"k\",\"Mon, Jan 15, 2004 14:05:09\"\r\n"
                          "\"c\",\"k\",\"Mon, Jan 15, 2004 14:05\"\r\n");
        const SearchList items = *LoadSearchList("K");
        QCOMPARE(items[0].lastSearch, QStringLiteral("Mon, Jan 5, 2004 14:05"));
        QCOMPARE(items[1].lastSearch, QStringLiteral("Mon, Jan 15, 2004 14:05"));
        QCOMPARE(items[2].lastSearch, QStringLiteral("Mon, Jan 15, 2004 14:05"));
    }

    void damagedRecordIsReportedAndKept()
    {
        TestFolder folder;
        TestFolder::write("SearchFiles/K.dat",
                          "\"good\",\"k\",\"\"\r\n"
                          "\"short\",\"only two\"\r\n"
                          "\"cut\",\"never closed\r\n");
        const SearchList items = *LoadSearchList("K");
        QCOMPARE(MessageBox::shownTexts(), // one for the file
                 QStringList{QStringLiteral("Problem loading Search Item data.")});
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[1], (SearchItem{"short", "only two", ""}));
        QCOMPARE(items[2], (SearchItem{"cut", "never closed\r\n", ""}));
    }

    void unreadableSearchFileIsNotReplacedByAnEmptyList()
    {
        TestFolder folder;
        const QByteArray content("\"Owls\",\"owl facts\",\"\"\r\n");
        TestFolder::write("SearchFiles/K.dat", content);
        {
            UnreadableFile unreadable(folder, "SearchFiles/K.dat");
            const std::optional<SearchList> shown = LoadSearchList("K");
            QVERIFY(shown && shown->isEmpty());
            SaveSearchList("K", *shown); // leaving the category
            QCOMPARE(MessageBox::shownTexts(), (QStringList{"Problem loading Search Item data.",
                                                            "Problem saving Seekwell data."}));
        }
        QCOMPARE(TestFolder::read("SearchFiles/K.dat"), content);
    }

    void appendAddsOneRecord()
    {
        TestFolder folder;
        QDir().mkdir(DataFiles::SearchFiles);
        AppendSearchRecord("K", "name", "Mon, Jan 5, 2004 14:05", "kw");
        AppendSearchRecord("K", "second", "", "kw2");
        QCOMPARE(TestFolder::read("SearchFiles/K.dat"),
                 QByteArray("\"name\",\"kw\",\"Mon, Jan 5, 2004 14:05\"\r\n\"second\",\"kw2\",\"\"\r\n"));
    }

    void failuresAreReported()
    {
        TestFolder folder; // no "SearchFiles" folder: nothing can be written
        SaveSearchList("K", {{"a", "b", "c"}});
        AppendSearchRecord("K", "a", "b", "c");
        QCOMPARE(MessageBox::shownTexts(), (QStringList{"Problem saving Seekwell data.",
                                                        "Problem updating Web Search data."}));
    }

    void columnBaseWidth()
    {
        QCOMPARE(listColumnBase(2000, 3200), 5000);
        QCOMPARE(listColumnBase(1000, 3200), 3200);
    }
};

QTEST_GUILESS_MAIN(TestSearchFile)
#include "tst_searchfile.moc"
