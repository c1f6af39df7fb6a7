#pragma once

#include "model/document/commands/bookeditcommand.h"

namespace lw {

// The item editor's "O K ": every field of the item at once.
class EditItemCommand : public BookEditCommand
{
public:
    EditItemCommand(BookDocument *document, int page, int item, const HoterEntry &value);
};

} // namespace lw
