#pragma once

#include "model/document/commands/bookeditcommand.h"

namespace lw {

// "Del " of the item list.
class DeleteItemCommand : public BookEditCommand
{
public:
    DeleteItemCommand(BookDocument *document, int page, int item);
};

} // namespace lw
