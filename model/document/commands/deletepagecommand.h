#pragma once

#include "model/document/commands/bookeditcommand.h"

namespace lw {

// "Del " of the page list: the page goes, the later ones move up; links keep their numbers.
class DeletePageCommand : public BookEditCommand
{
public:
    DeletePageCommand(BookDocument *document, int page);
};

} // namespace lw
