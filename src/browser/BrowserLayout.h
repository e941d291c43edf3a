#pragma once

// Where the parts of a browser window go, in twips, from its inner size: the
// hidden address strip at the top, the history box in it, and the browser
// component from the top edge down to 80 twips above the bottom edge.
struct BrowserWindowLayout
{
    double historyWidth;
    double componentTop;
    double componentWidth;
    double componentHeight;
};

BrowserWindowLayout browserWindowLayout(double innerWidth, double innerHeight,
                                        double stripTop = 0, double stripHeight = 345,
                                        double historyHeight = 315);
