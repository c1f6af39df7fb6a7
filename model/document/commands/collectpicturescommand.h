#pragma once

#include "model/document/commands/bookeditcommand.h"

#include <QStringList>

namespace lw {

// "Collect pictures": the pages point at their pictures' copies in the library, all in one
// step. The copies themselves stay on disk when the step is undone; they are only files.
class CollectPicturesCommand : public BookEditCommand
{
public:
    // picturePaths: per page, the path the page is to have.
    CollectPicturesCommand(BookDocument *document, const QStringList &picturePaths);
};

} // namespace lw
