#include "engine/gba/sound.h"

#include "engine/gba/display.h"
#include "engine/gba/globals.h"
#include "engine/gba/registers.h"

namespace lw {

using namespace hw;

MusicVars Music;

namespace {

// Silence: a zero word in RAM that the DMA reads over and over (a source in the cartridge would
// advance).
volatile uint32_t SilenceWord;

struct GbaSound
{
    uint16_t SampleCount() { return REG_TM1CNT_L; }

    void StreamFrom(uint32_t address) { Restart(address, DMA_SOUND_FIFO); }

    void StreamSilence()
    {
        Restart(uint32_t(reinterpret_cast<uintptr_t>(&SilenceWord)), DMA_SOUND_FIFO | DMA_SRC_FIXED);
    }

    // The FIFO keeps what it holds: the new source follows on behind it.
    static void Restart(uint32_t source, uint32_t control)
    {
        REG_DMA1CNT = 0;
        REG_DMA1SAD = source;
        REG_DMA1CNT = control;
    }
};

} // namespace

void StartMusic()
{
    FindMusic(Music.Index, Cartridge(), Index);
    if (Music.Index.PageTunes == 0)
        return;

    SilenceWord = 0;
    REG_SOUNDCNT_X = SSTAT_ENABLE; // first: the other sound registers take writes only then
    REG_SOUNDCNT_L = 0;
    REG_SOUNDBIAS = SOUNDBIAS_MIDDLE;
    REG_SOUNDCNT_H = SDS_AVOL_100 | SDS_AR | SDS_AL | SDS_ATMR0 | SDS_ARESET;
    REG_DMA1DAD = uint32_t(REG_FIFO_A);
    GbaSound::Restart(uint32_t(reinterpret_cast<uintptr_t>(&SilenceWord)),
                      DMA_SOUND_FIFO | DMA_SRC_FIXED);
    REG_TM1CNT_H = 0;
    REG_TM1CNT_L = 0;
    REG_TM1CNT_H = TM_CASCADE | TM_ENABLE;

    // Samples are taken half a sample period away from the point of the frame where the frame
    // steps restart the stream, so that a restart never meets a FIFO request: the first period
    // from the start of vertical blank is half as long, every later one whole.
    WaitFrames(1);
    REG_TM0CNT_H = 0;
    REG_TM0CNT_L = uint16_t(0x10000 - music::CyclesPerSample / 2);
    REG_TM0CNT_H = TM_ENABLE;
    REG_TM0CNT_L = uint16_t(0x10000 - music::CyclesPerSample);

    StartMusicState(Music.State, REG_TM1CNT_L);
}

void MusicStep()
{
    GbaSound sound;
    lw::MusicStep(Music.State, Music.Index, Engine, Cartridge(), sound);
}

} // namespace lw
