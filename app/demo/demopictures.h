#pragma once

#include <QImage>
#include <QList>

namespace lw {

// The demo book's four page pictures (hills by day, a forest, the sea, the night), each
// 240 x 160, the handheld's screen.
QList<QImage> DemoPages();

// The demo library's logo, 240 x 160 as every logo must be.
QImage DemoLogo();

} // namespace lw
