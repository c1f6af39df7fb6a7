#pragma once

class QUndoStack;
class QWidget;

namespace lw {

// Undo (Ctrl+Z) and redo (Ctrl+Shift+Z, Ctrl+Y) of the document's history, working while the
// window is active, without a menu or button of their own.
void AddUndoRedoActions(QWidget *window, QUndoStack *stack);

} // namespace lw
