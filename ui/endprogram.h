#pragma once

#include "ui/editorcontext.h"
#include "ui/unsavedchanges.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace lw {

// Closing the main window, the book list or the preview ends the program with all its windows,
// once unsaved changes are saved or dropped; cancelled, everything stays open as it was.
inline void CloseProgram(EditorContext &context, QCloseEvent *event)
{
    if (!ResolveUnsavedChanges(context)) {
        event->ignore();
        return;
    }
    context.recovery.Discard();
    event->accept();
    QCoreApplication::exit(0);
}

} // namespace lw
