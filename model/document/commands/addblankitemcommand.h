#pragma once

#include "model/document/commands/bookeditcommand.h"

namespace lw {

// "Add " of the item list: a blank item at the end of the page. The page is not redrawn.
class AddBlankItemCommand : public BookEditCommand
{
public:
    AddBlankItemCommand(BookDocument *document, int page);
};

} // namespace lw
