#pragma once

#include "model/document/commands/bookeditcommand.h"

namespace lw {

// "Edit" of the page list: another picture for the page; its items stay.
class SetPagePictureCommand : public BookEditCommand
{
public:
    SetPagePictureCommand(BookDocument *document, int page, const QString &picturePath);
};

} // namespace lw
