/*
 * Holds the editor's book, selection and undo stack, and turns each author action into one
 * QUndoStack command once its positions check out. Commands write back through replaceState, and
 * each change goes out through Announce as one ChangeEvent on the changed signal. A selection
 * passes through Clamp before it is stored, so it names an existing page and item or -1. The
 * modified state combines the stack's clean mark with mModifiedWithoutHistory, which marks a
 * restored copy that has no history; cleanChanged and markSaved keep the ModifiedChanged
 * announcements in step.
 */
#include "model/document/bookdocument.h"

#include "model/document/commands/addblankitemcommand.h"
#include "model/document/commands/addpagecommand.h"
#include "model/document/commands/appenditemscommand.h"
#include "model/document/commands/collectpicturescommand.h"
#include "model/document/commands/deleteitemcommand.h"
#include "model/document/commands/deletepagecommand.h"
#include "model/document/commands/deletepagekeeplinkscommand.h"
#include "model/document/commands/edititemcommand.h"
#include "model/document/commands/moveitemcommand.h"
#include "model/document/commands/setmidiidcommand.h"
#include "model/document/commands/setpagepicturecommand.h"
#include "model/document/commands/shortentextscommand.h"

namespace lw {

BookDocument::BookDocument(QObject *parent)
    : QObject(parent)
{
    // Undo or redo across the saved point flips the clean state; views are told without a page
    // redraw.
    connect(&mUndoStack, &QUndoStack::cleanChanged, this, [this] {
        ChangeEvent event;
        event.kind = ChangeEvent::Kind::ModifiedChanged;
        event.refreshesPage = false;
        Announce(event);
    });
}

BookDocument::~BookDocument() = default;

int BookDocument::pageCount() const
{
    // After a damaged file PageCount may be negative or exceed the list: PageCount -3 gives 0, and
    // PageCount 10 with 4 pages gives 4.
    return int(std::clamp<qsizetype>(mBook.PageCount, 0, mBook.Pages.size()));
}

const PageEntry *BookDocument::page(int page) const
{
    // Bounded by pageCount, so a page beyond PageCount is never returned even when the list holds
    // it.
    return page >= 0 && page < pageCount() ? &mBook.Pages[page] : nullptr;
}

const HoterEntry *BookDocument::item(int pageIndex, int item) const
{
    const PageEntry *entry = page(pageIndex);
    return entry && item >= 0 && item < entry->Hoters.size() ? &entry->Hoters[item] : nullptr;
}

Selection BookDocument::Clamp(Selection selection) const
{
    if (!page(selection.page))
        return Selection{};
    if (!item(selection.page, selection.item))
        selection.item = mBook.Pages[selection.page].Hoters.isEmpty() ? -1 : 0;
    return selection;
}

void BookDocument::selectPage(int page)
{
    setSelection(Selection{page, 0});
}

void BookDocument::selectItem(int item)
{
    // An item outside the selected page is ignored and the selection stays.
    if (!this->item(mSelection.page, item))
        return;
    setSelection(Selection{mSelection.page, item});
}

void BookDocument::setSelection(Selection selection)
{
    selection = Clamp(selection);
    // When clamping yields the current selection nothing is announced, so repeated clicks emit
    // nothing.
    if (selection == mSelection)
        return;
    mSelection = selection;
    ChangeEvent event;
    event.kind = ChangeEvent::Kind::SelectionChanged;
    event.page = selection.page;
    event.item = selection.item;
    Announce(event);
}

bool BookDocument::isModified() const
{
    return mModifiedWithoutHistory || !mUndoStack.isClean();
}

void BookDocument::markSaved()
{
    const bool wasModified = isModified();
    // Taken before setClean, which may itself emit cleanChanged.
    const bool wasClean = mUndoStack.isClean();
    mModifiedWithoutHistory = false;
    mUndoStack.setClean(); // announces when the clean state moved
    // An already clean stack emits nothing on setClean, so dropping the restored-copy flag is
    // announced here; otherwise cleanChanged announces it.
    if (wasModified && wasClean) { // only a restored copy's mark went
        ChangeEvent event;
        event.kind = ChangeEvent::Kind::ModifiedChanged;
        event.refreshesPage = false;
        Announce(event);
    }
}

void BookDocument::resetBook(const Book &book, bool modified)
{
    // Clearing a stack that is not clean moves it to clean and announces that; the book's
    // own announcement follows once everything is in place.
    const QSignalBlocker quiet(&mUndoStack);
    mUndoStack.clear();
    mModifiedWithoutHistory = modified;
    mBook = book;
    // Clamped against the new book: page 0 and its first item when they exist, else -1.
    mSelection = Clamp(Selection{0, 0});
    ChangeEvent event;
    event.kind = ChangeEvent::Kind::BookReplaced;
    Announce(event);
    ChangeEvent state;
    // Sent by hand because the blocked stack sent none while being cleared.
    state.kind = ChangeEvent::Kind::ModifiedChanged;
    state.refreshesPage = false;
    Announce(state);
}

void BookDocument::replaceState(const Book &book, Selection selection, const ChangeEvent &event)
{
    mBook = book;
    mSelection = Clamp(selection);
    Announce(event);
}

void BookDocument::Announce(const ChangeEvent &event)
{
    emit changed(event);
}

void BookDocument::addPage(const QString &picturePath)
{
    // Needs no position, so it is pushed without a check.
    mUndoStack.push(new AddPageCommand(this, picturePath));
}

void BookDocument::setPagePicture(int page, const QString &picturePath)
{
    if (this->page(page))
        mUndoStack.push(new SetPagePictureCommand(this, page, picturePath));
}

void BookDocument::deletePage(int page)
{
    if (this->page(page))
        mUndoStack.push(new DeletePageCommand(this, page));
}

void BookDocument::deletePageKeepingLinks(int page)
{
    if (this->page(page))
        mUndoStack.push(new DeletePageKeepLinksCommand(this, page));
}

void BookDocument::setMidiId(int page, int32_t midiId)
{
    if (this->page(page))
        mUndoStack.push(new SetMidiIdCommand(this, page, midiId));
}

void BookDocument::addBlankItem(int page)
{
    if (this->page(page))
        mUndoStack.push(new AddBlankItemCommand(this, page));
}

void BookDocument::editItem(int page, int item, const HoterEntry &value)
{
    if (this->item(page, item))
        mUndoStack.push(new EditItemCommand(this, page, item, value));
}

void BookDocument::deleteItem(int page, int item)
{
    if (this->item(page, item))
        mUndoStack.push(new DeleteItemCommand(this, page, item));
}

void BookDocument::moveItem(int page, int item, QRect area, int drag)
{
    const HoterEntry *entry = this->item(page, item);
    if (!entry)
        return;
    // Compared after clamping, so a drag ending where it started pushes no undo step.
    if (MoveItemCommand::Clamped(area) == QRect(entry->X, entry->Y, entry->Width, entry->Height))
        return;
    mUndoStack.push(new MoveItemCommand(this, page, item, area, drag));
}

void BookDocument::appendItems(int page, const QList<HoterEntry> &items)
{
    if (this->page(page) && !items.isEmpty())
        mUndoStack.push(new AppendItemsCommand(this, page, items));
}

} // namespace lw

namespace lw {

CollectedPictures BookDocument::collectPictures(const Library &library)
{
    // With no book open there is no folder to collect into; the result is empty, with no problems.
    if (!hasBook())
        return {};
    CollectedPictures collected = CollectPictures(mBook, library);
    // A command only when some path changes, so collecting twice adds no undo step.
    if (!collected.changedPages(mBook).isEmpty())
        mUndoStack.push(new CollectPicturesCommand(this, collected.picturePaths));
    return collected;
}

void BookDocument::applyBuildChanges(const RomChanges &changes)
{
    // RomOffset is never saved or shown, and every build sets it anew: not an author's edit.
    ApplyRomChanges(mBook, RomChanges{changes.romOffsets, {}});
    if (!changes.shortenedTexts.isEmpty())
        mUndoStack.push(new ShortenTextsCommand(this, changes.shortenedTexts));
}

} // namespace lw
