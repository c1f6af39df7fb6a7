#pragma once

#include "media/midisynth.h"
#include "model/book.h"
#include "model/library.h"
#include "platform/dialogs.h"

namespace lw {

// What the editor's windows share for the whole run: the open book (its one owner), the
// library it lives in, the modal services and where the preview's music goes.
struct Document
{
    Document(const Library &library, Dialogs &dialogs,
             MidiSynth::Output audio = MidiSynth::Output::Device)
        : library(library)
        , dialogs(dialogs)
        , audio(audio)
    {}

    Library library;
    Dialogs &dialogs;
    MidiSynth::Output audio;
    Book book;
};

} // namespace lw
