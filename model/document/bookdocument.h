#pragma once

#include "model/book.h"
#include "model/collectpictures.h"
#include "model/document/changeevent.h"
#include "model/romchanges.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QUndoStack>

namespace lw {

class Library;

// The selected page and item of the open book; -1 for none.
struct Selection
{
    int page = -1;
    int item = -1;

    bool operator==(const Selection &) const = default;
};

// The open book as the editor's windows share it: the one owner of the book model, its
// selection, its undo history and its saved state. Windows read it and send it commands; every
// author action is one undoable command (model/document/commands), and only the commands write
// the book, through replaceState(). Every change is announced once by `changed`.
class BookDocument : public QObject
{
    Q_OBJECT

public:
    explicit BookDocument(QObject *parent = nullptr);
    ~BookDocument() override;

    const Book &book() const { return mBook; }
    const QString &bookName() const { return mBook.BookName; }
    bool hasBook() const { return !mBook.BookName.isEmpty(); }
    // The pages the lists show: at most PageCount of them.
    int pageCount() const;
    // The page or item at these positions, or null.
    const PageEntry *page(int page) const;
    const HoterEntry *item(int page, int item) const;

    Selection selection() const { return mSelection; }
    int selectedPage() const { return mSelection.page; }
    int selectedItem() const { return mSelection.item; }
    // Selects a page and its first item (none when it has none). Not undoable.
    void selectPage(int page);
    // Selects an item of the selected page. Not undoable.
    void selectItem(int item);
    // Both at once; positions outside the book become -1.
    void setSelection(Selection selection);

    QUndoStack *undoStack() { return &mUndoStack; }
    // Unsaved changes: the book differs from its file (or a save was undone).
    bool isModified() const;
    // The book as it is now is what its file holds.
    void markSaved();

    // Another book (or none): the history is cleared and the book is unmodified, unless
    // `modified` says it differs from its file (a restored recovery copy).
    void resetBook(const Book &book, bool modified = false);

    // ---- Author actions: each pushes one command ----
    void addPage(const QString &picturePath);
    void setPagePicture(int page, const QString &picturePath);
    void deletePage(int page);
    // Deletes the page and renumbers the links to later pages, so they keep their pages.
    void deletePageKeepingLinks(int page);
    void setMidiId(int page, int32_t midiId);
    void addBlankItem(int page);
    void editItem(int page, int item, const HoterEntry &value);
    void deleteItem(int page, int item);
    // The item's X, Y, Width and Height from the area, clamped to 0..65535. Moves with the same
    // `drag` number (from newDragNumber) merge into one undo step; nothing happens when the
    // fields would not change.
    void moveItem(int page, int item, QRect area, int drag);
    // A number no earlier drag has had.
    int newDragNumber() { return ++mLastDrag; }
    // The lines of the text block dialog, appended as one command.
    void appendItems(int page, const QList<HoterEntry> &items);
    // "Collect pictures": copies the pictures into the library's folder for the book and, as
    // one command, points the pages at the copies (no command when no path changes). Gives
    // what was done, with the pictures that could not be collected.
    CollectedPictures collectPictures(const Library &library);
    // After a build: the RomOffset values (never saved, so not an edit) and, as one command,
    // the texts the image holds shortened.
    void applyBuildChanges(const RomChanges &changes);

    // ---- For the commands only ----
    // Makes `book` the book model and `selection` the selection, and announces `event`
    // (and the selection, when it moved).
    void replaceState(const Book &book, Selection selection, const ChangeEvent &event);

signals:
    void changed(const lw::ChangeEvent &event);

private:
    Selection Clamp(Selection selection) const;
    void Announce(const ChangeEvent &event);

    Book mBook;
    Selection mSelection;
    QUndoStack mUndoStack;
    bool mModifiedWithoutHistory = false;
    int mLastDrag = 0;
};

} // namespace lw
