#pragma once

#include <string>

class QWidget;

namespace lw {

// What an author would see wrong in a window's layout: a control reaching out of the window,
// two controls on top of each other, a caption or text cut off. Empty when there is none.
// A control placed over another on purpose is its child and does not count as overlapping.
// One line per problem, for a test to print.
std::string LayoutProblems(const QWidget &window);

} // namespace lw
