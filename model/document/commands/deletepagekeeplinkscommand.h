#pragma once

#include "model/document/commands/bookeditcommand.h"

namespace lw {

// "Del " of the page list, keeping the links: the page goes, the later ones move up, and links
// to them are renumbered so that each still leads to its page. Links to the deleted page stay.
class DeletePageKeepLinksCommand : public BookEditCommand
{
public:
    DeletePageKeepLinksCommand(BookDocument *document, int page);
};

} // namespace lw
