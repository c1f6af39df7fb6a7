// The engine's main routine: power-on, then one frame step per vertical blank, for ever.

#include "engine/gba/bookinit.h"
#include "engine/gba/dma.h"
#include "engine/gba/globals.h"
#include "engine/gba/hardware.h"
#include "engine/gba/registers.h"
#include "engine/gba/sound.h"
#include "engine/logic/pagechange.h"
#include "engine/logic/transition.h"

extern "C" {
extern const uint8_t __iwram_start[];
extern const uint8_t __iwram_end[];
extern const uint8_t __iwram_load[];
}

namespace lw {

namespace {

// Cartridge ROM at 3 wait states for the first access and 1 for the rest, with prefetch.
constexpr uint16_t CartridgeWaits =
    hw::WS_SRAM_8 | hw::WS_ROM0_N3 | hw::WS_ROM0_S1 | hw::WS_ROM1_N4 | hw::WS_ROM1_S4 | hw::WS_ROM2_N8
    | hw::WS_ROM2_S8 | hw::WS_PREFETCH;

// The code that runs from internal work RAM.
void LoadFastCode()
{
    const uint32_t bytes = uint32_t(__iwram_end - __iwram_start);
    if (bytes > 0)
        hw::Dma3Copy32(__iwram_load, const_cast<uint8_t *>(__iwram_start), bytes / 4);
}

} // namespace

// One step of the transition state machine, once per frame.
__attribute__((noinline)) void FrameStep()
{
    // The sound stream first, so that it is served at the same point of every frame.
    MusicStep();
    GbaHardware hardware;
    FrameStep(Engine, hardware);
}

} // namespace lw

int main()
{
    using namespace lw;
    hw::REG_IME = 0;
    hw::REG_WAITCNT = CartridgeWaits;
    LoadFastCode();

    BookInit();
    StartMusic();
    GoFirst(Engine);
    for (;;) {
        WaitFrames(1);
        FrameStep();
    }
}
