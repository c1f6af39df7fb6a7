#pragma once

#include <QFont>

namespace lw {

// "宋体" at the given size where it is installed; elsewhere the nearest CJK font with the same
// cells: ASCII half as wide as a Chinese character, "琪" 12 pixels wide at 9 points, as the
// handheld draws them. The text block dialog measures and wraps in it; the preview prints in it.
QFont BlockFont(float pointSize);

} // namespace lw
