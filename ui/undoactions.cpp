/*
 * Hooks the shared undo stack into a window as keyboard-only undo and redo actions.
 */
#include "ui/undoactions.h"

#include <QAction>
#include <QKeySequence>
#include <QUndoStack>
#include <QWidget>

namespace lw {

void AddUndoRedoActions(QWidget *window, QUndoStack *stack)
{
    // The stack's actions enable and disable themselves as undo or redo becomes possible.
    QAction *undo = stack->createUndoAction(window, QStringLiteral("撤销"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction *redo = stack->createRedoAction(window, QStringLiteral("重做"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                        QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction *action : {undo, redo}) {
        // Application-wide context lets the keys fire whichever window has focus; adding the
        // action to the window makes its shortcut live without a menu.
        action->setShortcutContext(Qt::ApplicationShortcut);
        window->addAction(action);
    }
}

} // namespace lw
