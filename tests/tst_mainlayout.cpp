/*
 * Checks the arithmetic that places the main window's parts, in twips, without opening a window.
 * The helper window() builds an input whose tree area has a chosen height, mainLayout() turns it
 * into rectangles, and the tests compare these with hand-worked numbers or, for the toolbar row,
 * with rules that must hold over a range of widths. The notes pane and the dragged splitter bar
 * have functions of their own, which are also called directly.
 */
#include "browse/MainLayout.h"

#include <QTest>

// Lets TwipRect be stored in a QVariant, which the data columns and QFETCH depend on.
Q_DECLARE_METATYPE(TwipRect)

namespace {
// A window whose tree is `tree` twips tall under the toolbar and title strip.
MainLayoutInput window(double width, double treeHeight, double handle, bool preview = true)
{
    MainLayoutInput in;
    in.windowWidth = width;
    // Toolbar 840, title strip 300, tree and status bar 270 add up, so a 6000-high tree needs
    // 7410. Tests that hide a bar or shorten the window change the input afterwards, and the
    // tree's height then differs.
    in.innerHeight = 840 + 300 + treeHeight + 270;
    in.handleLeft = handle;
    in.preview = preview;
    return in;
}
} // namespace

class TestMainLayout : public QObject
{
    Q_OBJECT
private slots:
    void sizeControls_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("handle");
        QTest::addColumn<double>("tree");  // width after the clamps
        QTest::addColumn<TwipRect>("list"); // without the pane
        QTest::addColumn<TwipRect>("title1");
        QTest::addColumn<double>("combo");
        // With the tree at 3000 the list starts 60 further right and is 8000 - 3000 - 200 = 4800
        // wide. The second title starts 70 after the tree and is 30 narrower than the list. The
        // combo starts at 8000 - 3005 = 4995, wherever the handle is.
        QTest::newRow("8000 wide, handle at 3000")
            << 8000.0 << 3000.0 << 3000.0 << TwipRect{3060, 1140, 4800, 6000}
            << TwipRect{3070, 0, 4770, 300} << 4995.0;
        QTest::newRow("left of a quarter") << 8000.0 << 100.0 << 2000.0
                                           << TwipRect{2060, 1140, 5800, 6000}
                                           << TwipRect{2070, 0, 5770, 300} << 4995.0;
        QTest::newRow("right of three quarters") << 8000.0 << 7900.0 << 6000.0
                                                 << TwipRect{6060, 1140, 1800, 6000}
                                                 << TwipRect{6070, 0, 1770, 300} << 4995.0;
        // 8002 / 4 = 2000.5 rounds up to 2001, and the list's left and width follow from the
        // rounded value.
        QTest::newRow("a quarter rounds") << 8002.0 << 0.0 << 2001.0
                                          << TwipRect{2061, 1140, 5801, 6000}
                                          << TwipRect{2071, 0, 5771, 300} << 4997.0;
        // Three quarters, 2250, leave the list 550. The combo's left is not clamped and comes out
        // at -5.
        QTest::newRow("narrowest window") << 3000.0 << 3000.0 << 2250.0
                                          << TwipRect{2310, 1140, 550, 6000}
                                          << TwipRect{2320, 0, 520, 300} << -5.0;
    }
    void sizeControls()
    {
        QFETCH(double, width);
        QFETCH(double, handle);
        QFETCH(double, tree);
        QFETCH(TwipRect, list);
        QFETCH(TwipRect, title1);
        QFETCH(double, combo);
        const MainLayout layout = mainLayout(window(width, 6000, handle, false));
        QCOMPARE(layout.treeWidth, tree);
        QCOMPARE(layout.tree, (TwipRect{0, 1140, tree, 6000}));
        // The handle reaches 90 into the list, which begins only 60 after the tree's edge.
        QCOMPARE(layout.handle, (TwipRect{tree, 1140, 150, 6000}));
        QCOMPARE(layout.title0, (TwipRect{0, 0, tree, 300}));
        QCOMPARE(layout.title1, title1);
        QCOMPARE(layout.pane.list, list);
        QCOMPARE(layout.comboLeft, combo);
        QCOMPARE(layout.toolbar, (TwipRect{0, 0, width, 840}));
        QCOMPARE(layout.titles, (TwipRect{0, 840, width, 300}));
        QCOMPARE(layout.status, (TwipRect{0, 840 + 300 + 6000, width, 270}));
    }

    // At every width the buttons, the find box and the list of programs keep
    // apart; the find box stays from about 400 pixels up, and a wide window
    // leaves every button in the row.
    void theToolbarRowNeverOverlaps()
    {
        constexpr double Buttons = 9000, Combo = 2800;
        // Steps of 75 twips are 5 pixels at 15 twips to the pixel.
        for (double width = 3000; width <= 24000; width += 75) {
            MainLayoutInput in = window(width, 6000, 3000);
            in.toolbarButtonsWidth = Buttons;
            in.comboWidth = Combo;
            const MainLayout layout = mainLayout(in);
            const QByteArray at = QByteArray::number(width);
            QVERIFY2(layout.buttonsWidth >= 0 && layout.buttonsWidth <= width, at);
            // In the narrowest windows the combo's left can be negative; the limit is then 0 and
            // no room may be given to buttons.
            QVERIFY2(layout.buttonsWidth <= std::max(0.0, layout.comboLeft), at);
            // A width of 0 means that the find box is left out, so its gaps and its range are
            // checked only when it is there.
            if (layout.findBox.width > 0) {
                QVERIFY2(layout.buttonsWidth < layout.findBox.left, at);
                QVERIFY2(layout.findBox.left + layout.findBox.width < layout.comboLeft, at);
                QVERIFY2(layout.findBox.width >= 1400 && layout.findBox.width <= 4200, at);
            }
            if (width >= 6000)
                QVERIFY2(layout.findBox.width > 0, at);
            // The sum is 13645: all the buttons, the smallest find box, two gaps of 120, the combo
            // and 205 more. From there on the buttons' area must end exactly one gap before the
            // find box.
            if (width >= Buttons + 120 + 1400 + 120 + Combo + 205)
                QCOMPARE(layout.buttonsWidth, layout.findBox.left - 120);
            // With the find box at its widest the sum is 16445, and the full 9000 of buttons must
            // fit.
            if (width >= Buttons + 120 + 4200 + 120 + Combo + 205)
                QVERIFY2(layout.buttonsWidth >= Buttons, at);
        }
        // A hidden toolbar has no find box.
        MainLayoutInput hidden = window(12000, 6000, 3000);
        hidden.toolbarVisible = false;
        QCOMPARE(mainLayout(hidden).findBox.width, 0.0);
    }

    void barsThatAreHidden()
    {
        MainLayoutInput in = window(8000, 6000, 3000, false);
        in.toolbarVisible = false;
        in.statusVisible = false;
        const MainLayout layout = mainLayout(in);
        QCOMPARE(layout.titles.top, 0.0);
        // The inner height is still 7410, so the tree takes over the 840 and 270 of the hidden
        // bars and only the title strip stays above it.
        QCOMPARE(layout.tree, (TwipRect{0, 300, 3000, 6000 + 840 + 270}));
    }

    void notesPane_data()
    {
        QTest::addColumn<double>("treeHeight");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<double>("listHeight");
        QTest::addColumn<TwipRect>("text1");
        QTest::addColumn<TwipRect>("text2");
        QTest::newRow("preview off: the whole height") << 6000.0 << false << 6000.0 << TwipRect{}
                                                       << TwipRect{};
        // The list gets half the height plus 270, which is 3270, and the pane the remaining 2730.
        // The first box takes three quarters of the 4800 width, the second the last quarter from
        // 3060 + 3600 = 6660.
        QTest::newRow("preview on, 6000 tall")
            << 6000.0 << true << 3270.0 << TwipRect{3060, 1140 + 3270, 3600, 2730}
            << TwipRect{6660, 1140 + 3270, 1200, 2730};
        // Half of 400 plus 270 is 470, more than there is: the list is cut to 400 and the boxes'
        // height of -70 becomes 0, though their top stays at the uncut 470.
        QTest::newRow("short: nothing negative") << 400.0 << true << 400.0
                                                 << TwipRect{3060, 1140 + 470, 3600, 0}
                                                 << TwipRect{6660, 1140 + 470, 1200, 0};
        QTest::newRow("no height at all") << 0.0 << true << 0.0 << TwipRect{3060, 1140 + 270, 3600, 0}
                                          << TwipRect{6660, 1140 + 270, 1200, 0};
    }
    void notesPane()
    {
        QFETCH(double, treeHeight);
        QFETCH(bool, preview);
        QFETCH(double, listHeight);
        QFETCH(TwipRect, text1);
        QFETCH(TwipRect, text2);
        // The rectangle goes in with height 0; the list's height comes from treeHeight.
        const NotesPaneLayout pane = notesPaneLayout({3060, 1140, 4800, 0}, treeHeight, preview);
        QCOMPARE(pane.shown, preview);
        QCOMPARE(pane.list, (TwipRect{3060, 1140, 4800, listHeight}));
        if (preview) {
            QCOMPARE(pane.text1, text1);
            QCOMPARE(pane.text2, text2);
        }
    }

    void aShortWindowHasNoNegativeSizes()
    {
        MainLayoutInput in = window(8000, 0, 3000);
        // The bars alone need 1410, so without a floor the tree's height would be -910.
        in.innerHeight = 500; // less than the toolbar row
        const MainLayout layout = mainLayout(in);
        QCOMPARE(layout.tree.height, 0.0);
        QCOMPARE(layout.handle.height, 0.0);
        QCOMPARE(layout.pane.list.height, 0.0);
        QVERIFY(layout.pane.text1.height >= 0 && layout.status.top >= 0);
    }

    void theDraggedBar_data()
    {
        QTest::addColumn<double>("wanted");
        QTest::addColumn<double>("left");
        // The bar stays 500 from either edge, here between 500 and 7500. That is a wider range
        // than mainLayout() allows the tree, 2000 to 6000 at this width.
        QTest::newRow("100 from the left edge") << 100.0 << 500.0;
        QTest::newRow("exactly 500") << 500.0 << 500.0;
        QTest::newRow("anywhere between") << 4321.0 << 4321.0;
        QTest::newRow("100 from the right edge") << 7900.0 << 7500.0;
    }
    void theDraggedBar()
    {
        QFETCH(double, wanted);
        QFETCH(double, left);
        QCOMPARE(splitterBarLeft(wanted, 8000), left);
    }
};

QTEST_GUILESS_MAIN(TestMainLayout)
#include "tst_mainlayout.moc"
