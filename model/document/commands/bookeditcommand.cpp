/*
 * Base of the undoable edits: both copies start as the document's book and selection, a subclass
 * edits the after copy, and redo or undo hands one whole state and its event to the document.
 */
#include "model/document/commands/bookeditcommand.h"

namespace lw {

BookEditCommand::BookEditCommand(BookDocument *document, const QString &text)
    : QUndoCommand(text)
    , mDocument(document)
    , mBefore(document->book())
    , mAfter(document->book())
    , mSelectionBefore(document->selection())
    , mSelectionAfter(document->selection())
{}

void BookEditCommand::redo()
{
    mDocument->replaceState(mAfter, mSelectionAfter, mRedoEvent);
}

void BookEditCommand::undo()
{
    mDocument->replaceState(mBefore, mSelectionBefore, mUndoEvent);
}

// Both events name the same range and only the kind differs, so an undone insertion is announced
// as a removal.
void BookEditCommand::Announce(ChangeEvent::Kind done, ChangeEvent::Kind undone, int page,
                               int item, int count, bool refreshesPage)
{
    mRedoEvent = ChangeEvent{done, page, item, count, refreshesPage};
    mUndoEvent = ChangeEvent{undone, page, item, count, refreshesPage};
}

} // namespace lw
