/*
 * Checks a list model of searches the way a view sees it: the columns and headers it offers, and
 * the signals that each kind of change sends. Both tests fill a fresh model through setItems and
 * keep a QAbstractItemModelTester on it, so a change that breaks the model rules fails the test
 * even where no line compares a value. They share only the constant searches, so either can run
 * alone.
 */
#include "store/SearchListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {
const SearchItem Owls{"Owls", "owl facts", "Tue, Sep 2, 2014 16:53"};
// The line break is part of the keyword text and has to come back unchanged from the address
// column.
const SearchItem Cats{"Cats, big", "lion\r\ntiger", ""};
const SearchItem Moths{"Moths", "moth", "Mon, Jan 5, 2004 14:05"};
} // namespace

class TestSearchListModel : public QObject
{
    Q_OBJECT
private slots:
    void columnsShowNameDateAndKeywords()
    {
        SearchListModel list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.setItems({Owls, Cats});
        QCOMPARE(list.rowCount(), 2);
        QCOMPARE(list.columnCount(), 3);
        const QStringList headers{"Name", "Last Search", "Address"};
        for (int c = 0; c < 3; ++c)
            QCOMPARE(list.headerData(c, Qt::Horizontal).toString(), headers[c]);
        QCOMPARE(list.index(0, SearchListModel::NameColumn).data().toString(), Owls.name);
        QCOMPARE(list.index(0, SearchListModel::LastSearchColumn).data().toString(),
                 Owls.lastSearch);
        QCOMPARE(list.index(1, SearchListModel::AddressColumn).data().toString(), Cats.keywords);
        QVERIFY(!list.index(0, 0).data(Qt::DecorationRole).isValid());
        // The list is flat: a row that claimed children would make it a tree to the views.
        QCOMPARE(list.rowCount(list.index(0, 0)), 0);
    }

    void changesKeepTheOrderAndTellTheViews()
    {
        SearchListModel list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.setItems({Owls, Cats});
        // The spies start after setItems, so each count below belongs to one change.
        QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);

        QCOMPARE(list.append(Moths), 2);
        QCOMPARE(inserted.size(), 1);
        QVERIFY(list.setLastSearch(1, "Wed, Sep 3, 2014 09:00"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(list.at(1).lastSearch, QStringLiteral("Wed, Sep 3, 2014 09:00"));
        // Removing row 0 moves the rest up: Cats from 1 to 0, Moths from 2 to 1.
        QVERIFY(list.removeSearch(0));
        QCOMPARE(removed.size(), 1);

        SearchItem cats = Cats;
        cats.lastSearch = "Wed, Sep 3, 2014 09:00";
        QCOMPARE(list.items(), (SearchList{cats, Moths}));

        // Rows that do not exist change nothing.
        QVERIFY(!list.removeSearch(2));
        QVERIFY(!list.setLastSearch(-1, "x"));
        QVERIFY(!list.replace(5, Owls));
        QCOMPARE(list.count(), 2);
        list.clear();
        QCOMPARE(list.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSearchListModel)
#include "tst_searchlistmodel.moc"
