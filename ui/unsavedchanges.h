#pragma once

namespace lw {

struct EditorContext;

// Before the open book is set aside (another book opened, the book reloaded, created, deleted,
// or the program closed): with unsaved changes the author is asked to save them, drop them or
// cancel. True when the caller may go on: nothing was unsaved, the book was saved, or the
// changes are to be dropped. False on cancel, or when the save failed (its message shown).
bool ResolveUnsavedChanges(EditorContext &context);

// Saves the open book to its file; on failure shows "保存不成功" with the reason.
bool SaveOpenBook(EditorContext &context);

} // namespace lw
