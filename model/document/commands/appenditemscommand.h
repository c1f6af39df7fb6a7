#pragma once

#include "model/document/commands/bookeditcommand.h"

namespace lw {

// The text block dialog: all its lines appended to the page as one action.
class AppendItemsCommand : public BookEditCommand
{
public:
    AppendItemsCommand(BookDocument *document, int page, const QList<HoterEntry> &items);
};

} // namespace lw
