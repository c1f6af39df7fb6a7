#include "model/document/commands/deletepagecommand.h"

#include <QCoreApplication>

namespace lw {

DeletePageCommand::DeletePageCommand(BookDocument *document, int page)
    : BookEditCommand(document, QCoreApplication::translate("lw", "删除页"))
{
    mAfter.DeletePage(page);
    // The page that moved into the deleted one's place, or the new last page.
    mSelectionAfter = Selection{std::min(page, int(mAfter.Pages.size()) - 1), 0};
    mSelectionBefore = Selection{page, mSelectionBefore.page == page ? mSelectionBefore.item : 0};
    Announce(ChangeEvent::Kind::PagesRemoved, ChangeEvent::Kind::PagesInserted, page, -1, 1);
}

} // namespace lw
