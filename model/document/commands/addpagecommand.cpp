/*
 * Undoable step that appends a page with the given picture, selects it and announces one inserted
 * page.
 */
#include "model/document/commands/addpagecommand.h"

#include <QCoreApplication>

namespace lw {

AddPageCommand::AddPageCommand(BookDocument *document, const QString &picturePath)
    : BookEditCommand(document, QCoreApplication::translate("lw", "添加页"))
{
    mAfter.AddPage(picturePath);
    const int added = int(mAfter.Pages.size()) - 1;
    // Item -1 selects no item on the new page.
    mSelectionAfter = Selection{added, -1};
    Announce(ChangeEvent::Kind::PagesInserted, ChangeEvent::Kind::PagesRemoved, added, -1, 1);
}

} // namespace lw
