/*
 * Computes the rectangles of the main window from its size and options by arithmetic alone,
 * touching no widget. mainLayout limits the tree's width first, since the list, titles and
 * splitter handle are placed from it, then stacks the rows from the top and leaves the rest of the
 * height to the tree. notesPaneLayout divides that height between list and notes.
 */
#include "MainLayout.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double NotesGap = 270;
constexpr double DragMargin = 500;

double nonNegative(double v)
{
    return std::max(0.0, v);
}
} // namespace

NotesPaneLayout notesPaneLayout(const TwipRect &list, double treeHeight, bool show)
{
    NotesPaneLayout pane;
    pane.shown = show;
    pane.list = list;
    const double t = nonNegative(treeHeight);
    if (!show) {
        pane.list.height = t;
        return pane;
    }
    // A height of 6000 gives the list 3270 and the notes 2730. At 400 half plus gap would be 470,
    // so the list is held to 400 and the notes get no height.
    const double h = t / 2;
    pane.text1 = {list.left, list.top + h + NotesGap, nonNegative(0.75 * list.width),
                  nonNegative(t - h - NotesGap)};
    pane.text2 = {pane.text1.left + pane.text1.width, pane.text1.top,
                  nonNegative(0.25 * list.width), pane.text1.height};
    pane.list.height = std::min(h + NotesGap, t);
    return pane;
}

MainLayout mainLayout(const MainLayoutInput &in)
{
    MainLayout out;
    const double w = in.windowWidth;
    // At a width of 10000 the tree's edge is kept between 2500 and 7500.
    const double q = std::round(w / 4);
    double x = in.handleLeft;
    if (x < q)
        x = q;
    if (x > w - q)
        x = w - q;
    x = nonNegative(x);
    out.treeWidth = x;

    out.toolbar = {0, 0, nonNegative(w), in.toolbarVisible ? in.toolbarHeight : 0};
    const double titleTop = in.toolbarVisible ? in.toolbarHeight : 0;
    out.titles = {0, titleTop, nonNegative(w), in.titleHeight};

    const double listLeft = x + 60;
    // The list's right edge stays at w - 140 wherever the handle is, until the width reaches zero.
    const double listWidth = nonNegative(w - (x + 200));
    out.title0 = {0, 0, x, in.titleHeight};
    out.title1 = {listLeft + 10, 0, nonNegative(listWidth - 30), in.titleHeight};
    out.comboLeft = w - in.comboWidth - 205;
    // The find box takes the free space between the buttons and the list of
    // programs, up to its own width. In a narrow window it keeps its smallest
    // width and the buttons give way; only when too few of them would be left
    // is it not shown.
    constexpr double FindGap = 120, FindMaxWidth = 4200, FindMinWidth = 1400, FewestButtons = 900;
    const double findRight = out.comboLeft - FindGap;
    // With w = 12000 and a combo of 2800, findRight is 8875. Buttons ending at 6000 put the box at
    // 6120, 2755 wide. Buttons ending at 8000 would leave too little, so it starts at 7475 with
    // its 1400 and the buttons are cut at 7355.
    const double findLeft = std::min(std::max(in.toolbarButtonsWidth + FindGap, findRight - FindMaxWidth),
                                     findRight - FindMinWidth);
    double buttonsRight = out.comboLeft - FindGap;
    if (in.toolbarVisible && findLeft - FindGap >= FewestButtons) {
        out.findBox = {findLeft, 60, findRight - findLeft, 0};
        buttonsRight = findLeft - FindGap;
    }
    out.buttonsWidth = std::clamp(buttonsRight, 0.0, nonNegative(w));

    const double treeTop = titleTop + in.titleHeight;
    const double used = treeTop + (in.statusVisible ? in.statusHeight : 0);
    const double treeHeight = nonNegative(in.innerHeight - used);
    out.tree = {0, treeTop, x, treeHeight};
    out.status = {0, nonNegative(in.innerHeight - in.statusHeight), nonNegative(w),
                  in.statusVisible ? in.statusHeight : 0};
    out.pane = notesPaneLayout({listLeft, treeTop, listWidth, 0}, treeHeight, in.preview);
    out.handle = {x, treeTop, in.handleWidth, treeHeight};
    return out;
}

double splitterBarLeft(double wanted, double windowWidth)
{
    if (wanted < DragMargin)
        return DragMargin;
    if (wanted > windowWidth - DragMargin)
        return windowWidth - DragMargin;
    return wanted;
}
