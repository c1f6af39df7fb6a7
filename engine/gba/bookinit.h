#pragma once

namespace lw {

// Power-on: locates and indexes the book, sets up the display and the pointer, shows the built-in
// pictures and the logos, and leaves no page shown.
void BookInit();

} // namespace lw
