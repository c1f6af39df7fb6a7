/*
 * Asks the author about unsaved changes and saves the open book when told to. SaveOpenBook is also
 * the save path that ResolveUnsavedChanges uses.
 */
#include "ui/unsavedchanges.h"

#include "model/bookfile.h"
#include "ui/editorcontext.h"

namespace lw {

bool SaveOpenBook(EditorContext &context)
{
    QString why;
    if (!SaveBook(context.library, context.document.book(), &why)) {
        context.dialogs.MsgBox(QStringLiteral("保存不成功"), Dialogs::Buttons::Ok, why);
        return false;
    }
    // The book is marked saved only after the save succeeds, so a failed save leaves it modified.
    context.document.markSaved();
    return true;
}

bool ResolveUnsavedChanges(EditorContext &context)
{
    BookDocument &document = context.document;
    // With no book open, or nothing changed, there is nothing to ask.
    if (!document.hasBook() || !document.isModified())
        return true;
    const Dialogs::Answer answer = context.dialogs.MsgBox(
        QStringLiteral("电子书《%1》有未保存的修改，要保存吗？").arg(document.bookName()),
        Dialogs::Buttons::SaveDiscardCancel);
    switch (answer) {
    case Dialogs::Answer::Save:
        return SaveOpenBook(context);
    case Dialogs::Answer::Discard:
        context.recovery.Discard();
        return true;
    // Cancel, and any other answer, tells the caller to stop.
    default:
        return false;
    }
}

} // namespace lw
