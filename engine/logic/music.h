#pragma once
// Page tunes: where the music area of a cartridge image lies, which tune a page plays, and the
// once-per-frame step that keeps the sound stream going, over a small hardware interface so that
// the same steps run on the handheld and in host tests. Hw provides:
//   SampleCount()        samples played so far, counted by the hardware modulo 65,536
//   StreamFrom(address)  restarts the stream from a cartridge address
//   StreamSilence()      streams zeros from now on
// A restart takes effect behind the samples already queued, and each step runs at the same point
// of the frame, so the stream has read exactly as many bytes since its last restart as the sample
// counter has advanced: a tune that reaches its end restarts behind its last byte without a gap.

#include <stdint.h>

#include "engine/common/musiclayout.h"
#include "engine/logic/bookindex.h"
#include "engine/logic/enginevars.h"
#include "engine/logic/romview.h"
#include "engine/logic/transition.h"

namespace lw {

// Filled once at power-on by FindMusic; PageTunes 0 means the image has no music.
struct MusicIndex
{
    uint32_t PageTunes;   // cartridge address of the 16-bit tune numbers, one per page
    uint32_t Tunes;       // cartridge address of the tune table
    uint32_t Samples;     // cartridge address of the samples
    uint32_t SampleBytes;
    uint16_t PageCount;
    uint16_t TuneCount;
};

// The stream as the frame steps keep it.
struct MusicState
{
    uint32_t TuneStart; // cartridge address of the playing tune's first sample
    uint32_t TuneBytes; // its length without the wrap copy, whole frames
    uint32_t Position;  // bytes of the tune the stream has read since its last restart
    uint16_t Tune;      // music::NoTune while silent
    uint16_t SampleCount; // the hardware's count at the last step
};

// Where the music area of the indexed book lies, if the image has one: the area behind the
// raster area, with a trailer that passes every check and tables inside the view.
void FindMusic(MusicIndex &music, const RomView &rom, const BookIndex &index);

// The tune of a page; NoTune for a silent page, a page outside the book or no music at all.
uint16_t TuneOfPage(const MusicIndex &music, const RomView &rom, int32_t page);

// The samples of a tune: false (silence) when its entry does not lie inside the samples.
bool TuneSpan(const MusicIndex &music, const RomView &rom, uint16_t tune, uint32_t *start,
              uint32_t *bytes);

// Starts the stream with silence; the hardware counter stands at `sampleCount`.
inline void StartMusicState(MusicState &state, uint16_t sampleCount)
{
    state.TuneStart = 0;
    state.TuneBytes = 0;
    state.Position = 0;
    state.Tune = music::NoTune;
    state.SampleCount = sampleCount;
}

// Run first in every frame step, at the same point of the frame. The page's tune takes over in
// the first fade-in step, while the screen is still black; a page with the tune already playing
// lets it play on.
template<typename Hw>
void MusicStep(MusicState &state, const MusicIndex &music, const EngineVars &vars,
               const RomView &rom, Hw &hw)
{
    if (music.PageTunes == 0)
        return;
    const uint16_t count = hw.SampleCount();
    const uint32_t played = uint16_t(count - state.SampleCount);
    state.SampleCount = count;

    if (vars.EngineState == FadingIn && vars.FadeLevel == -TransitionLevels) {
        const uint16_t tune = TuneOfPage(music, rom, vars.CurrentPage);
        if (tune != state.Tune) {
            uint32_t start = 0;
            uint32_t bytes = 0;
            state.Position = 0;
            if (tune != music::NoTune && TuneSpan(music, rom, tune, &start, &bytes)) {
                state.Tune = tune;
                state.TuneStart = start;
                state.TuneBytes = bytes;
                hw.StreamFrom(start);
            } else {
                state.Tune = music::NoTune;
                hw.StreamSilence();
            }
            return;
        }
    }
    if (state.Tune == music::NoTune)
        return;

    state.Position += played;
    if (state.Position < state.TuneBytes)
        return;
    // At the end: the stream has read that much of the wrap copy, which repeats the tune's
    // opening, so it goes on from the same place in the tune. Later than the copy reaches (steps
    // held up for more frames than it holds), it starts the tune afresh.
    uint32_t over = state.Position - state.TuneBytes;
    if (over > music::WrapFrames * music::SamplesPerFrame)
        over = 0;
    while (over >= state.TuneBytes)
        over -= state.TuneBytes;
    state.Position = over;
    hw.StreamFrom(state.TuneStart + over);
}

} // namespace lw
