#include "DragPlay.h"
#include "WidgetTest.h"
#include "browse/CategoryTreeView.h"
#include "browse/TreeBranchStyle.h"
#include "browse/TreeDrag.h"
#include "commands/searches/SearchDialogs.h"
#include "platform/Drags.h"
#include "store/TextRules.h"

#include <QAction>
#include <QDrag>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOption>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeView>

namespace {

// Closes the next popup menu and remembers its title.
struct PopupCloser
{
    QString title;
    QTimer poll;
    PopupCloser()
    {
        QObject::connect(&poll, &QTimer::timeout, [this] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                title = menu->objectName();
                menu->close();
            }
        });
        poll.start(5);
    }
};

class Fixture
{
public:
    Fixture()
    {
        writeUsedInstallation();
        // A namesake of "Birds" under "Books, films", and enough to scroll.
        {
            QFile tree("SEARCHTreeview.dat");
            tree.open(QIODevice::Append);
            tree.write("\"kB\",4,\"kB1\",\"Birds\"\r\n");
        }
        main = loadedMainWindow();
        main->resize(800, 600);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        treeView = control<QTreeView>(*main, "tvTreeView");
        list = control<QTreeView>(*main, "lvListView");
        treeView->expandAll();
    }

    QPoint at(const char *key) const
    {
        return treeView->visualRect(main->categories().indexFor(main->categories().find(key))).center();
    }
    QPoint rowAt(int row) const
    {
        return list->visualRect(main->searches().index(row, 0)).center();
    }
    void show(const char *key)
    {
        QTest::mouseClick(treeView->viewport(), Qt::LeftButton, {}, at(key));
        QCOMPARE(main->currentCategoryKey(), QString::fromLatin1(key));
    }
    QString parentOf(const char *key) const
    {
        const SubjectCategory *node = main->categories().find(key);
        return node && node->parent ? node->parent->key : QString();
    }

    std::unique_ptr<frmMain> main;
    QTreeView *treeView = nullptr;
    QTreeView *list = nullptr;
};

} // namespace

class TestBrowse : public QObject
{
    Q_OBJECT
private slots:
    void categoryDrops_data()
    {
        QTest::addColumn<QByteArray>("dragged");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QString>("parentAfter");
        QTest::addColumn<QString>("shownAfter");
        // Which drops move a category is the tree's rule, tested with the tree;
        // here, one drop it refuses and one it makes, through the window.
        QTest::newRow("on its descendant") << QByteArray("kA") << QByteArray("kA1") << "R" << "kA";
        QTest::newRow("on another branch") << QByteArray("kB") << QByteArray("kA") << "kA" << "kB";
    }
    void categoryDrops()
    {
        QFETCH(QByteArray, dragged);
        QFETCH(QByteArray, target);
        QFETCH(QString, parentAfter);
        QFETCH(QString, shownAfter);
        TestFolder folder;
        Fixture f;
        f.show("kA");
        f.main->searches().setLastSearch(0, "Wed, Dec 16, 2026 10:00");

        // A drop the tree would refuse is not offered.
        const bool moves = parentAfter != f.parentOf(dragged);
        DragPlay drag;
        drag.run(f.treeView, f.at(dragged), f.treeView->viewport(), f.at(target));
        QVERIFY(drag.started);
        QCOMPARE(drag.accepted && drag.dropped, moves);
        QVERIFY(!qobject_cast<CategoryTreeView *>(f.treeView)->dropMarking());
        QCOMPARE(f.parentOf(dragged), parentAfter);
        // The tree file holds the category where it now is, at once.
        QVERIFY(TestFolder::read("SEARCHTreeview.dat").contains(
            "\"" + parentAfter.toUtf8() + "\",4,\"" + dragged + "\""));
        QCOMPARE(f.main->currentCategoryKey(), shownAfter);
        QCOMPARE(f.treeView->currentIndex(),
                 f.main->categories().indexFor(f.main->categories().find(shownAfter)));
        // The list shown before was written back on the way.
        if (moves)
            QVERIFY(TestFolder::read("SearchFiles/kA.dat").contains("Wed, Dec 16, 2026 10:00"));
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(!control<QTimer>(*f.main, "Timer1")->isActive());
        const SubjectCategory *moved = f.main->categories().find(dragged);
        if (moved->parent) {
            // Sorted among its siblings, and in sight.
            const auto &siblings = moved->parent->children;
            for (size_t i = 1; i < siblings.size(); ++i)
                QVERIFY(siblings[i - 1]->text.compare(siblings[i]->text, Qt::CaseInsensitive) <= 0);
            QVERIFY(f.treeView->isExpanded(f.main->categories().indexFor(moved->parent)));
        }
    }

    void searchDrops_data()
    {
        QTest::addColumn<QByteArray>("target"); // empty: below the last node
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<QStringList>("targetRows");
        QTest::newRow("on its own category") << QByteArray("kA") << "kA"
                                             << QStringList{"Owls", "Cats, big"};
        QTest::newRow("on another category") << QByteArray("kB") << "kB" << QStringList{"Cats, big"};
        QTest::newRow("on a category with searches")
            << QByteArray("R") << "R" << QStringList{"Top search", "Cats, big"};
        QTest::newRow("on empty space") << QByteArray() << "kA"
                                        << QStringList{"Owls", "Cats, big"};
    }
    void searchDrops()
    {
        awayFromTheMinuteEdge();
        QFETCH(QByteArray, target);
        QFETCH(QString, shownAfter);
        QFETCH(QStringList, targetRows);
        TestFolder folder;
        Fixture f;
        f.show("kA");
        // As the list shows it: the seconds of the first date are gone.
        const QByteArray sourceFile("\"Owls\",\"owl facts\",\"Tue, Sep 2, 2014 16:53\"\r\n"
                                    "\"Cats, big\",\"lion\r\ntiger\",\"\"\r\n");
        const QPoint to = target.isEmpty()
                              ? QPoint(5, f.treeView->viewport()->height() - 5)
                              : f.at(target);

        DragPlay drag;
        // The second search, pressed on: the press selects it and the drag carries it.
        drag.run(f.list, f.rowAt(1), f.treeView->viewport(), to);
        QVERIFY(drag.started && drag.accepted && drag.dropped);
        QCOMPARE(f.main->currentCategoryKey(), shownAfter);
        QStringList names;
        for (const SearchItem &item : f.main->searches().items())
            names << item.name;
        QCOMPARE(names, targetRows);
        QVERIFY(MessageBox::shown().isEmpty());
        // The source keeps its searches; it was written back on the way.
        QCOMPARE(TestFolder::read("SearchFiles/kA.dat"), sourceFile);
        if (shownAfter != "kA") {
            const SearchItem copy = f.main->searches().items().last();
            QCOMPARE(copy.keywords, QStringLiteral("lion\r\ntiger"));
            QCOMPARE(copy.lastSearch, LastSearchText(QDateTime::currentDateTime()));
            QCOMPARE(f.list->currentIndex().row(), 0);
            QVERIFY(TestFolder::read("SearchFiles/" + shownAfter + ".dat")
                        .endsWith("\"Cats, big\",\"lion\r\ntiger\",\"" + copy.lastSearch.toUtf8()
                                  + "\"\r\n"));
            QCOMPARE(control<QLabel>(*f.main, "lblTitle1")->text(),
                     " Web Searches under ... " + f.main->categories().find(shownAfter)->text);
        }
    }

    void otherDragsAreRefused()
    {
        TestFolder folder;
        Fixture f;
        QMimeData foreign;
        foreign.setText("dragged in from another program");
        for (QWidget *target : {f.treeView->viewport(), f.list->viewport()}) {
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &foreign, Qt::LeftButton, {});
            QApplication::sendEvent(target, &enter);
            QVERIFY(!enter.isAccepted());
        }
        // A search dragged onto the list itself is no drop there.
        DragPlay drag;
        drag.run(f.list, f.rowAt(0), f.list->viewport(), f.rowAt(0));
        QVERIFY(drag.started && !drag.accepted);
        QCOMPARE(f.main->searches().count(), 1);
    }

    void categoryDroppedOnTheListShowsIt()
    {
        TestFolder folder;
        Fixture f;
        DragPlay drag;
        drag.run(f.treeView, f.at("kA"), f.list->viewport(), QPoint(20, 20));
        QVERIFY(drag.started && drag.accepted && drag.dropped);
        QCOMPARE(f.main->currentCategoryKey(), QStringLiteral("kA"));
        QCOMPARE(f.main->searches().count(), 2);
    }

    void autoScrollNearTheEdges()
    {
        TestFolder folder;
        QByteArray many;
        for (int i = 0; i < 80; ++i)
            many += "\"R\",4,\"n" + QByteArray::number(i) + "\",\"Node " + QByteArray::number(i)
                    + "\"\r\n";
        TestFolder::write("SEARCHTreeview.dat", many);
        auto main = loadedMainWindow();
        main->resize(600, 400);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        auto *tree = control<QTreeView>(*main, "tvTreeView");
        auto *timer = control<QTimer>(*main, "Timer1");
        QScrollBar *bar = tree->verticalScrollBar();
        bar->setValue(20);
        std::unique_ptr<QMimeData> data(DragSource::makeDragData(DragSource::Tree, "Node 1"));
        // As the toolkit does: the widget that takes the drag-enter gets the moves.
        auto hover = [&](QWidget *over, int y) {
            QDragEnterEvent enter(QPoint(10, y), Qt::MoveAction, data.get(), Qt::LeftButton, {});
            QApplication::sendEvent(over, &enter);
            QDragMoveEvent move(QPoint(10, y), Qt::MoveAction, data.get(), Qt::LeftButton, {});
            QApplication::sendEvent(over, &move);
        };
        QCOMPARE(timer->interval(), 200);

        hover(tree->viewport(), 3); // 45 twips below the top
        QVERIFY(timer->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(bar->value(), 19, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(bar->value(), 18, 1000);
        hover(tree->viewport(), 7); // 105 twips: outside the band
        QVERIFY(!timer->isActive());

        hover(tree->viewport(), tree->viewport()->height() - 3);
        QVERIFY(timer->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(bar->value(), 19, 1000);
        // A category drag over the window's background stops it.
        hover(main->centralWidget(), 5);
        QVERIFY(!timer->isActive());

        hover(tree->viewport(), 3);
        QVERIFY(timer->isActive());
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, QPoint(10, 50));
        QVERIFY(!timer->isActive());
        main->hide();
    }

    void mouseAndKeysOnTheTree()
    {
        TestFolder folder;
        Fixture f;
        f.show("kA");
        // A right click selects another category without showing it, and
        // opens the Categories menu.
        PopupCloser closer;
        QTest::mouseClick(f.treeView->viewport(), Qt::RightButton, {}, f.at("kB"));
        QCOMPARE(closer.title, QStringLiteral("mnuCategories"));
        QCOMPARE(f.main->selectedCategory(), f.main->categories().find("kB"));
        QCOMPARE(f.main->currentCategoryKey(), QStringLiteral("kA"));
        QCOMPARE(f.main->searches().count(), 2);

        // A mouse down marks the node a drop would hit; Esc clears the mark.
        auto *marked = qobject_cast<CategoryTreeView *>(f.treeView);
        QTest::mousePress(f.treeView->viewport(), Qt::LeftButton, {}, f.at("kA1"));
        QCOMPARE(marked->dropMarking(), f.main->categories().find("kA1"));
        QCOMPARE(f.main->selectedCategory(), f.main->categories().find("kA1"));
        QCOMPARE(f.main->currentCategoryKey(), QStringLiteral("kA")); // not reloaded yet
        QTest::keyClick(f.treeView, Qt::Key_Escape);
        QVERIFY(!marked->dropMarking());
        QTest::mouseRelease(f.treeView->viewport(), Qt::LeftButton, {}, f.at("kA1"));

        // A double click never leaves "Top" collapsed.
        const QModelIndex top = f.main->categories().indexFor(f.main->categories().root());
        QTest::mouseDClick(f.treeView->viewport(), Qt::LeftButton, {}, f.at("R"));
        QVERIFY(f.treeView->isExpanded(top));
    }

    // The pane the keys act on shows its selection in the highlight colour;
    // the other in a paler one.
    void theFocusedPaneLooksIt()
    {
        TestFolder folder;
        Fixture f;
        QApplication::setActiveWindow(f.main.get());
        QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
        const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
        const auto shown = [](const QTreeView *view) {
            return view->palette().color(QPalette::Active, QPalette::Highlight);
        };
        // A click on a category puts the focus in the list.
        f.show("kA");
        QTRY_VERIFY(f.list->hasFocus());
        QCOMPARE(shown(f.list), highlight);
        QVERIFY(shown(f.treeView) != highlight);
        f.treeView->setFocus();
        QTRY_VERIFY(f.treeView->hasFocus());
        QCOMPARE(shown(f.treeView), highlight);
        QVERIFY(shown(f.list) != highlight);
        QCOMPARE(shown(f.list), f.list->palette().color(QPalette::Inactive, QPalette::Highlight));
    }

    // Arrow keys move the selection; the category shows once the keys rest,
    // not each one passed over, and the focus stays in the tree.
    void arrowKeysShowTheCategory()
    {
        TestFolder folder;
        Fixture f;
        f.show("kA");
        f.treeView->setFocus();
        QSignalSpy loads(&f.main->searches(), &QAbstractItemModel::modelReset);
        QTest::keyClick(f.treeView, Qt::Key_Down); // Birds
        QTest::keyClick(f.treeView, Qt::Key_Down); // Books, films
        QCOMPARE(f.main->selectedCategory(), f.main->categories().find("kB"));
        QCOMPARE(f.main->currentCategoryKey(), QStringLiteral("kA"));
        QTRY_COMPARE(f.main->currentCategoryKey(), QStringLiteral("kB"));
        QCOMPARE(loads.count(), 1);
        QCOMPARE(control<QLabel>(*f.main, "lblTitle1")->text(),
                 QStringLiteral(" Web Searches"));
        QVERIFY(f.treeView->hasFocus());

        // A command given before the pause is over acts on the category the
        // selection names, which shows first.
        QTest::keyClick(f.treeView, Qt::Key_Up); // Birds under Animals
        DialogScript script{[](QDialog &d) {
            Dialog3 &dialog = as<Dialog3>(d);
            control<QLineEdit>(dialog, "Text1")->setText(QStringLiteral("Robins"));
            control<QPlainTextEdit>(dialog, "Text2")->setPlainText(QStringLiteral("robin"));
            control<QPushButton>(dialog, "OKButton")->click();
        }};
        control<QAction>(*f.main, "mnuAddWeb")->trigger();
        QCOMPARE(f.main->currentCategoryKey(), QStringLiteral("kA1"));
        QVERIFY(TestFolder::read("SearchFiles/kA1.dat").startsWith("\"Robins\",\"robin\","));
        QVERIFY(!TestFolder::read("SearchFiles/kB.dat").contains("Robins"));
    }

    // The tree draws lines between its nodes and boxed plus and minus signs.
    void theTreeDrawsLinesAndPlusMinus()
    {
        TreeBranchStyle style;
        auto draw = [&style](QStyle::State state) {
            QImage image(21, 21, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            QStyleOption option;
            option.rect = image.rect();
            option.palette = QPalette(Qt::black, Qt::white);
            option.state = state;
            style.drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter);
            return image;
        };
        auto dark = [](const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 200; };
        const auto children = QStyle::State_Children | QStyle::State_Sibling | QStyle::State_Item;
        const QImage closed = draw(children);
        const QImage open = draw(children | QStyle::State_Open);
        const QImage leaf = draw(QStyle::State_Sibling | QStyle::State_Item);
        // Plus and minus share the bar across; only the plus has the bar down.
        QVERIFY(dark(closed, 10, 10) && dark(closed, 8, 10) && dark(closed, 12, 10));
        QVERIFY(dark(closed, 10, 8) && dark(closed, 10, 12));
        QVERIFY(dark(open, 8, 10) && dark(open, 12, 10));
        QVERIFY(!dark(open, 10, 8) && !dark(open, 10, 12));
        // A leaf gets a line: something is drawn along its middle column.
        int drawn = 0;
        for (int y = 0; y < 21; ++y)
            drawn += dark(leaf, 10, y) ? 1 : 0;
        QVERIFY(drawn > 0);
    }

    void mouseAndKeysOnTheList()
    {
        TestFolder folder;
        Fixture f;
        f.show("kA");
        auto *perform = control<QAction>(*f.main, "mBrowser");
        QVERIFY(perform->isEnabled());
        QSignalSpy ran(perform, &QAction::triggered);
        QTest::keyClick(f.list, Qt::Key_Return);
        QCOMPARE(ran.size(), 1);
        QTest::keyClick(f.list, Qt::Key_Escape);
        QCOMPARE(ran.size(), 1);
        QTest::mouseDClick(f.list->viewport(), Qt::LeftButton, {}, f.rowAt(1));
        QCOMPARE(ran.size(), 2);
        perform->setEnabled(false);
        QTest::keyClick(f.list, Qt::Key_Return);
        QCOMPARE(ran.size(), 2);

        PopupCloser closer;
        QTest::mouseClick(f.list->viewport(), Qt::RightButton, {}, f.rowAt(0));
        QCOMPARE(closer.title, QStringLiteral("mnuWebSites"));
        QCOMPARE(f.list->currentIndex().row(), 0);
        QCOMPARE(f.main->focusWidget(), static_cast<QWidget *>(f.list));
    }

    // A shaky click, short of the desktop's drag distance, drags nothing.
    void aShakyClickDragsNothing()
    {
        TestFolder folder;
        Fixture f;
        f.show("kA");
        const int shake = QApplication::startDragDistance() - 2;
        DragPlay category;
        category.run(f.treeView, f.at("kB"), f.treeView->viewport(), f.at("kA"), shake);
        QVERIFY(!category.started);
        QCOMPARE(f.parentOf("kB"), QStringLiteral("R"));
        f.main->selectSearchRow(0);
        DragPlay search;
        search.run(f.list, f.rowAt(0), f.treeView->viewport(), f.at("kB"), shake);
        QVERIFY(!search.started);
    }

    // The keys of every file manager: Enter and Space show, F2 renames or
    // modifies, Delete deletes after the question.
    void desktopKeys()
    {
        TestFolder folder;
        Fixture f;
        f.show("kA");
        const auto select = [&](const char *key) {
            f.treeView->setCurrentIndex(f.main->categories().indexFor(f.main->categories().find(key)));
        };
        select("kB");
        {
            DialogScript script{[](QDialog &d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Rename a Subject Category"));
                d.reject();
            }};
            QTest::keyClick(f.treeView, Qt::Key_F2);
            QCOMPARE(script.shown(), 1);
        }
        QTest::keyClick(f.treeView, Qt::Key_Return);
        QCOMPARE(f.main->currentCategoryKey(), QStringLiteral("kB"));
        select("kA");
        QTest::keyClick(f.treeView, Qt::Key_Space);
        QCOMPARE(f.main->currentCategoryKey(), QStringLiteral("kA"));
        MessageBox::queueAnswer(MessageBox::No);
        QTest::keyClick(f.treeView, Qt::Key_Delete);
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Delete a Subject Category"));
        QVERIFY(f.main->categories().find("kA"));

        f.main->selectSearchRow(1);
        {
            DialogScript script{[](QDialog &d) { d.reject(); }};
            QTest::keyClick(f.list, Qt::Key_F2);
            QCOMPARE(script.shown(), 1);
        }
        MessageBox::queueAnswer(MessageBox::Yes);
        QTest::keyClick(f.list, Qt::Key_Delete);
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Delete a Search Item"));
        QCOMPARE(f.main->searches().count(), 1);

        // A click on a category with no search leaves the focus in the empty
        // list: there, Delete and F2 act on the category.
        f.show("kA1");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.list));
        {
            DialogScript script{[](QDialog &d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Rename a Subject Category"));
                d.reject();
            }};
            QTest::keyClick(f.list, Qt::Key_F2);
            QCOMPARE(script.shown(), 1);
        }
        MessageBox::queueAnswer(MessageBox::No);
        QTest::keyClick(f.list, Qt::Key_Delete);
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Delete a Subject Category"));
        QVERIFY(f.main->categories().find("kA1"));
    }

    void headerClicksSort()
    {
        awayFromTheMinuteEdge();
        TestFolder folder;
        Fixture f;
        TestFolder::write("SearchFiles/kA.dat", "\"beta\",\"zz\",\"Mon, Jan 5, 2004 13:45\"\r\n"
                                                "\"Alpha\",\"yy\",\"\"\r\n"
                                                "\"gamma\",\"aa\",\"Tue, Feb 3, 2004 09:00\"\r\n");
        f.show("kA");
        auto *deleteSearch = control<QAction>(*f.main, "mnuDelWeb");
        QHeaderView *header = f.list->header();
        auto clickHeader = [&](int column) {
            const int x = header->sectionViewportPosition(column) + 5;
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        };
        auto names = [&] {
            QStringList n;
            for (const SearchItem &item : f.main->searches().items())
                n << item.name;
            return n;
        };

        f.list->setCurrentIndex(f.main->searches().index(2, 0));
        clickHeader(1); // Last Search
        QCOMPARE(names(), (QStringList{"gamma", "beta", "Alpha"}));
        // The new order is on the disk at once.
        QVERIFY(TestFolder::read("SearchFiles/kA.dat").startsWith("\"gamma\",\"aa\""));
        QVERIFY(!deleteSearch->isEnabled());
        QCOMPARE(f.list->currentIndex().row(), 0);

        f.main->SortByColumn(3); // Address: hidden, so no header to click
        QCOMPARE(names(), (QStringList{"gamma", "Alpha", "beta"}));
        QVERIFY(!deleteSearch->isEnabled());

        clickHeader(0); // Name
        QCOMPARE(names(), (QStringList{"Alpha", "beta", "gamma"}));
        QVERIFY(deleteSearch->isEnabled());

        // The name sort stays on: another category comes sorted, and a new
        // search takes its place in the order.
        f.show("R");
        {
            DialogScript script{[](QDialog &d) {
                control<QLineEdit>(d, "Text1")->setText("Aardvark");
                control<QPlainTextEdit>(d, "Text2")->setPlainText("aardvark");
                control<QPushButton>(d, "OKButton")->click();
            }};
            control<QAction>(*f.main, "mnuAddWeb")->trigger();
        }
        QCOMPARE(names(), (QStringList{"Aardvark", "Top search"}));
        QCOMPARE(f.list->currentIndex().row(), 0);
        QVERIFY(MessageBox::shown().isEmpty());

        // The order of the sort is the order the file gets.
        f.show("kA");
        QCOMPARE(TestFolder::read("SearchFiles/R.dat"),
                 "\"Aardvark\",\"aardvark\",\"" + LastSearchText(QDateTime::currentDateTime()).toUtf8()
                     + "\"\r\n\"Top search\",\"top words\",\"Mon, Jan 5, 2004 14:05\"\r\n");
    }

    void emptyListSortsQuietly()
    {
        TestFolder folder;
        Fixture f;
        f.show("kB");
        for (int column = 1; column <= 3; ++column)
            f.main->SortByColumn(column);
        QVERIFY(!f.list->currentIndex().isValid());
        QCOMPARE(control<QLabel>(*f.main, "lblTitle1")->text(), QStringLiteral(" Web Searches"));
        QVERIFY(MessageBox::shown().isEmpty());
    }
};

LUMBROOK_WIDGET_TEST_MAIN(TestBrowse)
#include "tst_browse.moc"
