#pragma once
// Page tunes on the sound hardware: Direct Sound A fed by DMA 1 from the cartridge, one sample on
// every overflow of timer 0, and timer 1 counting the samples. Nothing of it is touched in an
// image without music.

#include "engine/logic/music.h"

namespace lw {

struct MusicVars
{
    MusicIndex Index;
    MusicState State;
};

extern MusicVars Music;

// Once, at the end of power-on: finds the music area and, when there is one, starts the sound
// hardware with silence.
void StartMusic();

// First thing in every frame step.
void MusicStep();

} // namespace lw
