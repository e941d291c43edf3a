#pragma once

// The main window's layout rules, in twips. Horizontal rules use the window's
// outer width, vertical ones its inner height. No size is ever negative.
struct TwipRect
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    bool operator==(const TwipRect &) const = default;
};

struct MainLayoutInput
{
    double windowWidth = 0; // outer
    double innerHeight = 0; // client area
    double handleLeft = 0;  // where the tree is wanted to end
    bool preview = true;
    bool toolbarVisible = true;
    bool statusVisible = true;
    double toolbarHeight = 840;
    double titleHeight = 300;
    double statusHeight = 270;
    double handleWidth = 150;
    double comboWidth = 2800;
    double toolbarButtonsWidth = 0; // where the toolbar's buttons end
};

// The notes pane under the list, while the preview option is on.
struct NotesPaneLayout
{
    bool shown = false;
    TwipRect list;
    TwipRect text1; // the preview browser lies over it
    TwipRect text2;
};

struct MainLayout
{
    double treeWidth = 0; // the handle position after the clamps
    TwipRect toolbar;
    TwipRect titles;
    TwipRect title0;
    TwipRect title1;
    TwipRect tree;
    TwipRect handle;
    TwipRect status;
    double comboLeft = 0;
    TwipRect findBox; // no width when there is no room for it; its height is the list's
    // How far the row of buttons reaches from the left: it ends before the find
    // box and the list of programs, and what does not fit goes to its overflow.
    double buttonsWidth = 0;
    NotesPaneLayout pane;
};

// SizeControls: the tree takes between a quarter and three quarters of the width.
MainLayout mainLayout(const MainLayoutInput &in);

// dispWebNotes: with the pane the list keeps half the tree's height plus the
// gap; without it, the whole height. `list` holds the list's top, left and width.
NotesPaneLayout notesPaneLayout(const TwipRect &list, double treeHeight, bool show);

// The grey bar of a splitter drag stays 500 twips inside either edge.
double splitterBarLeft(double wanted, double windowWidth);
