/*
 * Undoable step that replaces all of one item's fields at once, with that item selected.
 */
#include "model/document/commands/edititemcommand.h"

#include <QCoreApplication>

namespace lw {

EditItemCommand::EditItemCommand(BookDocument *document, int page, int item,
                                 const HoterEntry &value)
    : BookEditCommand(document, QCoreApplication::translate("lw", "编辑项目"))
{
    mAfter.Pages[page].Hoters[item] = value;
    // Undo also reselects the edited item, whatever was selected when the command was made.
    mSelectionBefore = mSelectionAfter = Selection{page, item};
    Announce(ChangeEvent::Kind::ItemsChanged, ChangeEvent::Kind::ItemsChanged, page, item, 1);
}

} // namespace lw
