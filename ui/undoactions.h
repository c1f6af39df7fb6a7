#pragma once

class QUndoStack;
class QWidget;

namespace lw {

// Undo (Ctrl+Z) and redo (Ctrl+Shift+Z, Ctrl+Y) of the document's history, in every window of
// the editor (a text box keeps its own Ctrl+Z), without a menu or button of their own.
void AddUndoRedoActions(QWidget *window, QUndoStack *stack);

} // namespace lw
