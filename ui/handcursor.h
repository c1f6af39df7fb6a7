#pragma once

#include <QCursor>

namespace lw {

// The preview's pointer over a link: a 32 x 32 two-colour pointing hand, index finger upright,
// white inside a black outline and transparent around it; the hot spot (5, 0) is the fingertip.
QCursor HandCursor();

} // namespace lw
