#pragma once

#include "media/midisynth.h"
#include "model/document/bookdocument.h"
#include "model/document/recovery.h"
#include "model/library.h"
#include "platform/dialogs.h"
#include "ui/handheldmusic.h"

namespace lw {

// What the editor's windows share for the whole run: the open book's document, the library it
// lives in, the modal services and where the preview's music goes.
struct EditorContext
{
    EditorContext(const Library &library, Dialogs &dialogs,
                  MidiSynth::Output audio = MidiSynth::Output::Device)
        : library(library)
        , dialogs(dialogs)
        , audio(audio)
        , recovery(document, library)
    {}

    Library library;
    Dialogs &dialogs;
    MidiSynth::Output audio;
    BookDocument document;
    RecoveryKeeper recovery;
    // "Music on the handheld" of each book, from the editor's settings.
    HandheldMusicChoice music;
};

} // namespace lw
