#include "model/document/commands/setpagepicturecommand.h"

#include <QCoreApplication>

namespace lw {

SetPagePictureCommand::SetPagePictureCommand(BookDocument *document, int page,
                                             const QString &picturePath)
    : BookEditCommand(document, QCoreApplication::translate("lw", "更换图片"))
{
    mAfter.SetPagePicture(page, picturePath);
    mSelectionAfter = Selection{page, mSelectionBefore.page == page ? mSelectionBefore.item : 0};
    Announce(ChangeEvent::Kind::PagesChanged, ChangeEvent::Kind::PagesChanged, page, -1, 1);
}

} // namespace lw
