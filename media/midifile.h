#pragma once

#include <QByteArray>
#include <QList>

namespace lw {

// One note of a tune, in ticks of a quarter note divided as the file says.
struct MidiNote
{
    int key = 60;       // 60 = middle C
    int start = 0;      // ticks from the start of the tune
    int length = 0;     // ticks
    int velocity = 96;
};

// A Standard MIDI File (format 0, one track) playing the notes on channel 0 with one
// General MIDI program at the given tempo. Used for the demo library's tune and for tests.
QByteArray MakeMidiFile(const QList<MidiNote> &notes, int program, int ticksPerQuarter,
                        int microsPerQuarter);

} // namespace lw
