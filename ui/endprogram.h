#pragma once

#include <QCoreApplication>

namespace lw {

// Closing the main window, the book list or the preview ends the program at once, with all its
// windows; unsaved changes are dropped without a question.
inline void EndProgram()
{
    QCoreApplication::exit(0);
}

} // namespace lw
