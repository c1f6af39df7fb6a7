/*
 * Undoable step that deletes one item, selects its neighbour and announces one removed item.
 */
#include "model/document/commands/deleteitemcommand.h"

#include <QCoreApplication>

namespace lw {

DeleteItemCommand::DeleteItemCommand(BookDocument *document, int page, int item)
    : BookEditCommand(document, QCoreApplication::translate("lw", "删除项目"))
{
    mAfter.DeleteHoter(page, item);
    mSelectionBefore = Selection{page, item};
    // The item that moved into the gap, or the new last item: deleting item 2 of 3 selects item 1,
    // and deleting the only item gives -1.
    mSelectionAfter = Selection{page, std::min(item, int(mAfter.Pages[page].Hoters.size()) - 1)};
    Announce(ChangeEvent::Kind::ItemsRemoved, ChangeEvent::Kind::ItemsInserted, page, item, 1);
}

} // namespace lw
