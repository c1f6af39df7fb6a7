/*
 * Undoable move or resize of one item: the area is clamped to the item fields' range and written
 * into the after copy. Consecutive commands of the same drag on the same item merge, so the before
 * state stays that of the first move and the after state becomes that of the latest.
 */
#include "model/document/commands/moveitemcommand.h"

#include <QCoreApplication>

#include <algorithm>

namespace lw {

namespace {

constexpr int FieldMax = 65535;

int32_t ClampField(qint64 value)
{
    // Negative values become 0 and large ones become 65535, so x = -5 gives 0 and a width of 70000
    // gives 65535.
    return int32_t(std::clamp<qint64>(value, 0, FieldMax));
}

} // namespace

QRect MoveItemCommand::Clamped(QRect area)
{
    // QRect's right() is left + width - 1; work with left and size only.
    return QRect(ClampField(area.x()), ClampField(area.y()), ClampField(area.width()),
                 ClampField(area.height()));
}

MoveItemCommand::MoveItemCommand(BookDocument *document, int page, int item, QRect area,
                                 int drag)
    : BookEditCommand(document, QCoreApplication::translate("lw", "移动项目"))
    , mPage(page)
    , mItem(item)
    , mDrag(drag)
{
    const QRect clamped = Clamped(area);
    HoterEntry &entry = mAfter.Pages[page].Hoters[item];
    entry.X = clamped.x();
    entry.Y = clamped.y();
    entry.Width = clamped.width();
    entry.Height = clamped.height();
    mSelectionBefore = mSelectionAfter = Selection{page, item};
    Announce(ChangeEvent::Kind::ItemsChanged, ChangeEvent::Kind::ItemsChanged, page, item, 1,
             false);
    // The page itself is not refreshed, but the preview is redrawn so the item's new area shows.
    mRedoEvent.redrawsPreview = mUndoEvent.redrawsPreview = true;
}

bool MoveItemCommand::mergeWith(const QUndoCommand *other)
{
    // The static cast relies on the undo stack offering to merge only commands with the same id.
    const auto *next = static_cast<const MoveItemCommand *>(other);
    if (next->mDrag != mDrag || next->mPage != mPage || next->mItem != mItem)
        return false;
    // One step from the book before the first move to the book after the last.
    mAfter = next->mAfter;
    mSelectionAfter = next->mSelectionAfter;
    return true;
}

} // namespace lw
