#pragma once

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace lw {

// Window positions and outer sizes are laid out in twips, client sizes in pixels; the
// editor converts at a fixed 15 twips per pixel.
constexpr int TwipsPerPixel = 15;

inline int TwipsToPixels(double twips)
{
    return int(std::lround(twips / TwipsPerPixel));
}

// Moves a control to a rectangle computed in real pixels, rounded to whole ones.
inline void PlaceRect(QWidget *control, double left, double top, double width, double height)
{
    control->setGeometry(int(std::lround(left)), int(std::lround(top)),
                         std::max(0, int(std::lround(width))),
                         std::max(0, int(std::lround(height))));
}

} // namespace lw
