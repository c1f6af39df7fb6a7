#include "model/document/commands/deletepagekeeplinkscommand.h"

#include "model/pagelinks.h"

#include <QCoreApplication>

namespace lw {

DeletePageKeepLinksCommand::DeletePageKeepLinksCommand(BookDocument *document, int page)
    : BookEditCommand(document, QCoreApplication::translate("lw", "删除页（保留链接）"))
{
    DeletePageKeepingTargets(mAfter, page);
    // As a plain delete: the page that moved into the deleted one's place, or the new last.
    mSelectionAfter = Selection{std::min(page, int(mAfter.Pages.size()) - 1), 0};
    mSelectionBefore = Selection{page, mSelectionBefore.page == page ? mSelectionBefore.item : 0};
    // Items of other pages changed too.
    Announce(ChangeEvent::Kind::BookChanged, ChangeEvent::Kind::BookChanged, -1, -1, 0);
}

} // namespace lw
