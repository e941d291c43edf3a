/*
 * Checks the ordering and placing rules behind the search list and the category tree: sorting by
 * last-search date or by text, finding the row for a new item, choosing the list title, picking
 * the scroll band during a drag and judging a category drop. Small lists go in through dated() and
 * come back out through namesOf() and datesOf(), so an expected order reads as plain strings.
 * Functions ending in _data supply the rows that their namesake runs through one at a time.
 */
#include "browse/ListSort.h"
#include "browse/TreeDrag.h"
#include "store/CategoryTree.h"
#include "store/SearchListModel.h"
#include "store/TextRules.h"

#include <QRandomGenerator>
#include <QTest>

namespace {
// The second member is the lower-cased name, so "Jan" gets "jan"; the date text is stored as
// given, readable or not.
SearchItem dated(const QString &name, const QString &lastSearch)
{
    return {name, name.toLower(), lastSearch};
}

QStringList namesOf(const SearchList &items)
{
    QStringList names;
    for (const SearchItem &item : items)
        names << item.name;
    return names;
}

QStringList datesOf(const SearchList &items)
{
    QStringList dates;
    for (const SearchItem &item : items)
        dates << item.lastSearch;
    return dates;
}
} // namespace

class TestListSort : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase before the other slots; without a fixed default, a QLocale() built
    // later would follow the machine's own settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void newestFirstEmptyLast()
    {
        // The input is not yet in order, so leaving the list alone would fail: February has to
        // move above January.
        const SearchList sorted = sortedByLastSearch({dated("Jan", "Mon, Jan 5, 2004 13:45"),
                                                      dated("Feb", "Tue, Feb 3, 2004 09:00"),
                                                      dated("Never", "")});
        QCOMPARE(namesOf(sorted), (QStringList{"Feb", "Jan", "Never"}));
        QCOMPARE(datesOf(sorted),
                 (QStringList{"Tue, Feb 3, 2004 09:00", "Mon, Jan 5, 2004 13:45", ""}));
    }

    void equalMinutesKeepTheirOrder()
    {
        // B, A and C share one minute and must come out as they went in, not by name; C also has
        // to pass the undated Z and Y, which keep their own order.
        const SearchList items{dated("B", "Mon, Jan 5, 2004 13:45"), dated("A", "Mon, Jan 5, 2004 13:45"),
                               dated("Z", ""), dated("Y", ""),
                               dated("C", "Mon, Jan 5, 2004 13:45")};
        QCOMPARE(namesOf(sortedByLastSearch(items)), (QStringList{"B", "A", "C", "Z", "Y"}));
    }

    void datesAreReadAfterTheDayName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after"); // empty: sorts as the earliest and keeps its text
        // January 5, 2004 was a Monday. The wrong name does not stop the date from being read, and
        // the sorted item carries the corrected text.
        QTest::newRow("wrong day name is written anew") << "Fri, Jan 5, 2004 13:45"
                                                        << "Mon, Jan 5, 2004 13:45";
        QTest::newRow("two-digit day") << "Thu, Jan 15, 2004 07:05" << "Thu, Jan 15, 2004 07:05";
        QTest::newRow("month in capitals") << "Mon, JAN 5, 2004 13:45" << "Mon, Jan 5, 2004 13:45";
        // From here on the text does not count as a date at all: seconds, a missing time, February
        // 30, hour 24 or a missing day name is enough, and nothing is rounded or partly used.
        QTest::newRow("seconds") << "Mon, Jan 5, 2004 13:45:09" << "";
        QTest::newRow("no time") << "Mon, Jan 5, 2004" << "";
        QTest::newRow("no such day") << "Mon, Feb 30, 2004 13:45" << "";
        QTest::newRow("hour 24") << "Mon, Jan 5, 2004 24:00" << "";
        QTest::newRow("garbage") << "yesterday, sometime" << "";
        QTest::newRow("no day name") << "Jan 5, 2004 13:45" << "";
    }
    void datesAreReadAfterTheDayName()
    {
        QFETCH(QString, text);
        QFETCH(QString, after);
        // Old, dated 2000, is the yardstick: a readable text from 2004 must rise above it, an
        // unreadable one must end up below.
        const SearchList sorted =
            sortedByLastSearch({dated("Old", "Sat, Jan 1, 2000 00:00"), dated("This", text)});
        if (after.isEmpty()) {
            QCOMPARE(namesOf(sorted), (QStringList{"Old", "This"}));
            QCOMPARE(sorted[1].lastSearch, text);
        } else {
            QCOMPARE(namesOf(sorted), (QStringList{"This", "Old"}));
            QCOMPARE(sorted[0].lastSearch, after);
        }
    }

    // What the program writes in the user's language sorts; so do English
    // dates from older files.
    void otherLanguages_data()
    {
        QTest::addColumn<QLocale>("locale");
        for (const QLocale::Language language :
             {QLocale::French, QLocale::German, QLocale::Spanish, QLocale::Russian, QLocale::Japanese})
            QTest::newRow(qPrintable(QLocale::languageToString(language))) << QLocale(language);
    }
    void otherLanguages()
    {
        QFETCH(QLocale, locale);
        const LastSearchDates dates(locale);
        SearchList items;
        // Month m gives day m + 10 at m:07, so the items run from January 11 at 01:07 to December
        // 22 at 12:07, oldest first and covering every month name.
        for (int month = 1; month <= 12; ++month)
            items << dated(QString::number(month),
                           LastSearchText(QDateTime(QDate(2010, month, month + 10), QTime(month, 7)),
                                          locale));
        // Newer than all the 2010 dates and in English under every locale, so it must come first.
        items << dated("English", "Tue, Sep 2, 2014 16:53");
        const SearchList sorted = sortedByLastSearch(items, dates);
        QCOMPARE(namesOf(sorted), (QStringList{"English", "12", "11", "10", "9", "8", "7", "6", "5",
                                               "4", "3", "2", "1"}));
        // Row 0 is the English item and the rest is the input reversed: sorted[1] is items[11],
        // December, and sorted[12] is items[0], January. Their texts must not change.
        for (int i = 1; i < sorted.size(); ++i)
            QCOMPARE(sorted[i].lastSearch, items[12 - i].lastSearch);
        // The sort also rewrites the English date in the language of the locale.
        QCOMPARE(sorted[0].lastSearch,
                 LastSearchText(QDateTime(QDate(2014, 9, 2), QTime(16, 53)), locale));
    }

    void tenThousandRows()
    {
        SearchList items;
        // A fixed seed gives the same rows on every run, so a failing index can be looked at
        // again.
        QRandomGenerator random(7);
        const QDateTime base(QDate(2000, 1, 1), QTime(0, 0));
        for (int i = 0; i < 10000; ++i) {
            // Rows 0, 97, 194 and so on up to 9991 stay undated, 104 in all. The others fall on
            // whole minutes within about 24.7 years from the start of 2000; 60 * 12999999 still
            // fits in a 32-bit int.
            const QString text = i % 97 == 0 ? QString()
                                             : LastSearchText(base.addSecs(60 * random.bounded(13000000)));
            items << dated(QString::number(i), text);
        }
        const SearchList sorted = sortedByLastSearch(items);
        QCOMPARE(sorted.size(), items.size());
        const LastSearchDates dates;
        for (int i = 1; i < sorted.size(); ++i) {
            // A text that cannot be read counts as the smallest value, so a dated row after an
            // undated one breaks the check.
            const qint64 before = dates.read(sorted[i - 1].lastSearch).value_or(LLONG_MIN);
            const qint64 now = dates.read(sorted[i].lastSearch).value_or(LLONG_MIN);
            QVERIFY2(before >= now, qPrintable(QString::number(i)));
        }
        QVERIFY(sorted.last().lastSearch.isEmpty());
        QCOMPARE(datesOf(sortedByLastSearch(sorted)), datesOf(sorted));
    }

    // Both locales must give the same order. Plain code-unit order would put "Gamma" before
    // "alpha", which the expected lists rule out.
    void textSortIgnoresCaseAndKeepsTies_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("C") << QLocale::c();
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
    }
    void textSortIgnoresCaseAndKeepsTies()
    {
        QFETCH(QLocale, locale);
        // Keeps the current default so that it can be put back at the end; the whole process
        // shares it.
        const QLocale before;
        QLocale::setDefault(locale);
        // Alpha and alpha tie by name, apple and Apple by address, so each sort has a tie whose
        // input order must survive.
        const SearchList items{{"beta", "zeta", ""}, {"Alpha", "Yak", ""}, {"alpha", "apple", ""},
                               {"Gamma", "Apple", ""}};
        QCOMPARE(namesOf(sortedByText(items, SearchListModel::NameColumn)),
                 (QStringList{"Alpha", "alpha", "beta", "Gamma"}));
        QCOMPARE(namesOf(sortedByText(items, SearchListModel::AddressColumn)),
                 (QStringList{"alpha", "Gamma", "Alpha", "beta"}));
        const SearchList byName = sortedByText(items, SearchListModel::NameColumn);
        // The row is where the item would be inserted, behind equal names: ALPHA goes after Alpha
        // and alpha, at 2. Past the last name it is 4, the list's size.
        QCOMPARE(sortedRow(byName, {"ALPHA", "", ""}, SearchListModel::NameColumn), 2);
        QCOMPARE(sortedRow(byName, {"zulu", "", ""}, SearchListModel::NameColumn), 4);
        QCOMPARE(sortedRow(byName, {"", "", ""}, SearchListModel::NameColumn), 0);
        QCOMPARE(sortedRow(byName, {"Apple", "", ""}, SearchListModel::NameColumn), 2);
        QLocale::setDefault(before);
    }

    void captions()
    {
        QCOMPARE(listTitleText(true, "Animals"), QStringLiteral(" Web Searches"));
        QCOMPARE(listTitleText(false, "Animals"), QStringLiteral(" Web Searches under ... Animals"));
    }

    void scrollBands_data()
    {
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("band"); // -1 up, 0 none, 1 down
        // For a height of 3000 the bands lie strictly between 0 and 100 and strictly between 2800
        // and 3000; the four limits themselves give none.
        QTest::newRow("on the top edge") << 0.0 << 0;
        QTest::newRow("50 below the top") << 50.0 << -1;
        QTest::newRow("just inside the top band") << 99.0 << -1;
        QTest::newRow("exactly 100") << 100.0 << 0;
        QTest::newRow("middle") << 1500.0 << 0;
        QTest::newRow("exactly 200 above the bottom") << 2800.0 << 0;
        QTest::newRow("inside the bottom band") << 2801.0 << 1;
        QTest::newRow("just above the bottom") << 2999.0 << 1;
        QTest::newRow("on the bottom edge") << 3000.0 << 0;
    }
    void scrollBands()
    {
        QFETCH(double, y);
        QFETCH(int, band);
        const ScrollBand expected = band < 0 ? ScrollBand::Up : band > 0 ? ScrollBand::Down
                                                                           : ScrollBand::None;
        QCOMPARE(scrollBandAt(y, 3000), expected);
    }

    void categoryDrops_data()
    {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("result"); // CategoryDrop
        QTest::addColumn<QString>("parentAfter");
        QTest::newRow("on itself") << "a" << "a" << int(CategoryDrop::SameText) << "R";
        // The two keys differ and so do their parents, yet the equal text alone decides the
        // result.
        QTest::newRow("on a namesake") << "b1" << "twin" << int(CategoryDrop::SameText) << "b";
        QTest::newRow("on its descendant") << "a" << "a2" << int(CategoryDrop::Refused) << "R";
        QTest::newRow("Top on a sub-category") << "R" << "a" << int(CategoryDrop::Refused) << "";
        QTest::newRow("on Top") << "a1" << "R" << int(CategoryDrop::Moved) << "R";
        // a1 already sits under a, and such a drop is refused instead of being reported as a move.
        QTest::newRow("on its parent") << "a1" << "a" << int(CategoryDrop::Refused) << "a";
        QTest::newRow("on another branch") << "a" << "b" << int(CategoryDrop::Moved) << "b";
    }
    void categoryDrops()
    {
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        QFETCH(int, result);
        QFETCH(QString, parentAfter);
        CategoryTree tree;
        // Builds R with a and b below it, a1 and twin below a, a2 below a1, and b1 below b. R is
        // not added here, because a new tree already holds it.
        tree.addCategory("R", "a", "Alpha");
        tree.addCategory("a", "a1", "Alpha one");
        tree.addCategory("a1", "a2", "Alpha two");
        tree.addCategory("R", "b", "Beta");
        tree.addCategory("b", "b1", "Same");
        tree.addCategory("a", "twin", "Same");
        QCOMPARE(int(categoryDrop(tree, dragged, target)), result);
        // Only a Moved verdict is carried out; for the others the checks below confirm that the
        // dragged node is still under its old parent.
        if (result == int(CategoryDrop::Moved))
            QVERIFY(tree.moveCategory(dragged, target));
        const SubjectCategory *node = tree.find(dragged);
        // A null QString equals an empty one, so a node without a parent matches the empty column.
        QCOMPARE(node->parent ? node->parent->key : QString(), parentAfter);
        // The moved category keeps its subtree and takes its sorted place.
        QCOMPARE(tree.find("a2")->parent->key, QStringLiteral("a1"));
        const auto &siblings = node->parent ? node->parent->children : tree.root()->children;
        for (size_t i = 1; i < siblings.size(); ++i)
            QVERIFY(siblings[i - 1]->text.compare(siblings[i]->text, Qt::CaseInsensitive) <= 0);
    }
};

// No widgets are involved, so a core application without a GUI is enough. The .moc include is
// needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestListSort)
#include "tst_listsort.moc"
