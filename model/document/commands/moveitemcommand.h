#pragma once

#include "model/document/commands/bookeditcommand.h"

#include <QRect>

namespace lw {

// An item placed with the mouse or the arrow keys: its X, Y, Width and Height, each kept within
// the 0 to 65535 the cartridge's 16-bit fields hold. The moves of one drag (the same `drag`
// number, the same item) merge into one command, so one drag is one undo step. The page is not
// redrawn by the editor's refresh, so its music goes on.
class MoveItemCommand : public BookEditCommand
{
public:
    static constexpr int Id = 0x4C574D49; // any number no other command uses

    MoveItemCommand(BookDocument *document, int page, int item, QRect area, int drag);

    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand *other) override;

    // The area as the item's fields can hold it: every value clamped to 0..65535.
    static QRect Clamped(QRect area);

private:
    int mPage;
    int mItem;
    int mDrag;
};

} // namespace lw
