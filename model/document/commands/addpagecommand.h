#pragma once

#include "model/document/commands/bookeditcommand.h"

namespace lw {

// "Add " of the page list: a page with the picture, no music, no items, at the end.
class AddPageCommand : public BookEditCommand
{
public:
    AddPageCommand(BookDocument *document, const QString &picturePath);
};

} // namespace lw
