#pragma once

#include "model/document/commands/bookeditcommand.h"
#include "model/romchanges.h"

namespace lw {

// After a build: the texts the cartridge's text field could not hold, shortened in the book as
// the image has them, so that the book shows what the handheld shows.
class ShortenTextsCommand : public BookEditCommand
{
public:
    ShortenTextsCommand(BookDocument *document, const QList<ShortenedText> &texts);
};

} // namespace lw
