/*
 * Works out the sizes of a browser window's controls from its inner size.
 */
#include "BrowserLayout.h"

BrowserWindowLayout browserWindowLayout(double innerWidth, double innerHeight, double stripTop,
                                        double stripHeight, double historyHeight)
{
    // With the default strip, a height of 1000 gives 1000 - 345 + 315 - 50 = 920.
    return {innerWidth - 100, 0, innerWidth - 100,
            innerHeight - (stripTop + stripHeight) + historyHeight - 50};
}
