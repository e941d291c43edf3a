#pragma once

#include <cmath>

// Window geometry is kept in twips: 15 twips to a logical pixel.
constexpr double TwipsPerPixel = 15.0;

inline int twipsToPixels(double twips)
{
    return int(std::lround(twips / TwipsPerPixel));
}

inline double pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}
