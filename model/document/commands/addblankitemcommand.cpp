/*
 * Undoable step that appends a blank item to a page, selects it and announces one insertion
 * without refreshing the page.
 */
#include "model/document/commands/addblankitemcommand.h"

#include <QCoreApplication>

namespace lw {

AddBlankItemCommand::AddBlankItemCommand(BookDocument *document, int page)
    : BookEditCommand(document, QCoreApplication::translate("lw", "添加项目"))
{
    mAfter.AddBlankHoter(page);
    // The new item is the page's last, so four items after the add give index 3.
    const int added = int(mAfter.Pages[page].Hoters.size()) - 1;
    mSelectionAfter = Selection{page, added};
    Announce(ChangeEvent::Kind::ItemsInserted, ChangeEvent::Kind::ItemsRemoved, page, added, 1,
             false);
}

} // namespace lw
