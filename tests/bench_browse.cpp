// Measures what a person waits for when switching between two categories of
// 10,000 searches in a tree of 5,000 categories, and when sorting 10,000
// searches by their Last Search date. Not run by ctest; see the README.
#include "BigCollection.h"
#include "WidgetTest.h"

#include <QTreeView>


class BenchBrowse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_folder = std::make_unique<TestFolder>();
        writeBigCollection();
        m_main = loadedMainWindow();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        m_main->selectCategory(m_main->categories().find("c0"));
        m_main->ShowSelectedCategory();
        QCOMPARE(m_main->searches().count(), 10000);
    }

    void categorySwitch()
    {
        bool other = true;
        QBENCHMARK {
            m_main->selectCategory(m_main->categories().find(other ? "c1" : "c0"));
            m_main->ShowSelectedCategory();
            // The frame the person sees.
            control<QTreeView>(*m_main, "lvListView")->viewport()->repaint();
            other = !other;
        }
        QCOMPARE(m_main->searches().count(), 10000);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void lastSearchSort()
    {
        // Every round sorts the rows in the order of their file.
        const SearchList unsorted = m_main->searches().items();
        QBENCHMARK {
            m_main->searches().setItems(unsorted);
            m_main->SortByColumn(2);
            control<QTreeView>(*m_main, "lvListView")->viewport()->repaint();
        }
        QCOMPARE(m_main->searches().count(), 10000);
    }

    void nameSortOnly()
    {
        QBENCHMARK {
            m_main->SortByColumn(1);
        }
    }

    void cleanupTestCase()
    {
        m_main->hide();
        m_main.reset();
        m_folder.reset();
    }

private:
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<frmMain> m_main;
};

LUMBROOK_WIDGET_TEST_MAIN(BenchBrowse)
#include "bench_browse.moc"
