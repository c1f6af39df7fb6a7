#include "model/document/commands/collectpicturescommand.h"

#include <QCoreApplication>

namespace lw {

CollectPicturesCommand::CollectPicturesCommand(BookDocument *document,
                                               const QStringList &picturePaths)
    : BookEditCommand(document, QCoreApplication::translate("lw", "收集图片"))
{
    for (int page = 0; page < mAfter.Pages.size() && page < picturePaths.size(); ++page) {
        if (mAfter.Pages[page].ImagePath != picturePaths[page])
            mAfter.SetPagePicture(page, picturePaths[page]);
    }
    // Several pages at once; the selected page shows the same picture, from its copy.
    Announce(ChangeEvent::Kind::BookChanged, ChangeEvent::Kind::BookChanged, -1, -1, 0);
}

} // namespace lw
