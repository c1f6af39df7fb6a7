#pragma once

#include "model/book.h"
#include "model/document/bookdocument.h"
#include "model/document/changeevent.h"

#include <QUndoCommand>

namespace lw {

// One author action on the document's book, kept as the book before and after it (the model is
// a value type whose lists share their data, so unchanged pages cost nothing). Undo gives back
// the book exactly as it was, byte for byte in its file, and the selection it had.
class BookEditCommand : public QUndoCommand
{
public:
    void redo() override;
    void undo() override;

protected:
    // Starts from the document's book and selection as they are now.
    BookEditCommand(BookDocument *document, const QString &text);

    // What the command makes: the subclass edits `mAfter` and sets the selection and the two
    // announcements in its constructor.
    BookDocument *mDocument;
    Book mBefore;
    Book mAfter;
    Selection mSelectionBefore;
    Selection mSelectionAfter;
    ChangeEvent mRedoEvent;
    ChangeEvent mUndoEvent;

    // The usual announcements: `kind` when done, its opposite when undone.
    void Announce(ChangeEvent::Kind done, ChangeEvent::Kind undone, int page, int item,
                  int count, bool refreshesPage = true);
};

} // namespace lw
