#pragma once

#include <Qt>

namespace lw {

// The book list and the preview: owned by the main window and kept out of the task bar. They
// offer no minimise button, since a window without a task bar entry could not be brought back,
// and no maximise button; their narrow title bars then still show the caption.
constexpr Qt::WindowFlags SideWindowFlags = Qt::Tool | Qt::CustomizeWindowHint
                                            | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

} // namespace lw
