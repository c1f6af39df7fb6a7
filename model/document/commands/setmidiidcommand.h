#pragma once

#include "model/document/commands/bookeditcommand.h"

namespace lw {

// "MIDI ID": the page's music number. The page is not redrawn, its music not restarted.
class SetMidiIdCommand : public BookEditCommand
{
public:
    SetMidiIdCommand(BookDocument *document, int page, int32_t midiId);
};

} // namespace lw
