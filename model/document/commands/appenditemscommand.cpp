/*
 * Undoable step that appends a list of items to one page, selects the first appended item and
 * announces the inserted range.
 */
#include "model/document/commands/appenditemscommand.h"

#include <QCoreApplication>

namespace lw {

AppendItemsCommand::AppendItemsCommand(BookDocument *document, int page,
                                       const QList<HoterEntry> &items)
    : BookEditCommand(document, QCoreApplication::translate("lw", "插入文字块"))
{
    // The index the first appended item takes, which is the page's count before appending.
    const int first = int(mAfter.Pages[page].Hoters.size());
    for (const HoterEntry &h : items)
        mAfter.AppendHoter(page, h.X, h.Y, h.Width, h.Height, h.NextPageID, h.Color, h.Text);
    // An empty list gives 0, and the item selected before stays selected.
    const int added = int(mAfter.Pages[page].Hoters.size()) - first;
    mSelectionAfter = Selection{page, added > 0 ? first : mSelectionBefore.item};
    Announce(ChangeEvent::Kind::ItemsInserted, ChangeEvent::Kind::ItemsRemoved, page, first,
             added);
}

} // namespace lw
