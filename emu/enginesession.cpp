/*
 * Steers the engine running in the emulator through its state block in work RAM, at the addresses
 * the generated symbol header gives. Load and Reset clear the started flag, and RunFrames sets it
 * once the engine shows page 0 with no previous page. Settled, RunUntilSettledOn and BeginChangeTo
 * all read Vars, so a page change can begin only after power-on was watched through RunFrames.
 */
#include "emu/enginesession.h"

#include "engine_symbols.h"

#include <cstddef>

namespace lw::emu {

namespace sym = engine_symbols;

namespace {

// Picks a 16- or 32-bit bus write by the field's size, at Engine plus the field's offset; an
// int16_t of -1 goes out as the halfword 0xFFFF.
template<typename Field>
void WriteField(MgbaHarness &handheld, std::size_t offset, Field value)
{
    if constexpr (sizeof(Field) == 2)
        handheld.Write16(sym::Engine + uint32_t(offset), uint16_t(value));
    else
        handheld.Write32(sym::Engine + uint32_t(offset), uint32_t(value));
}

} // namespace

bool EngineSession::Load(std::span<const uint8_t> image)
{
    mStarted = false;
    return mHandheld.Load(image);
}

void EngineSession::Reset()
{
    mStarted = false;
    mHandheld.Reset();
}

void EngineSession::RunFrames(int frames)
{
    for (int i = 0; i < frames; ++i) {
        mHandheld.RunFrames(1);
        if (!mStarted) {
            const EngineVars vars = Vars();
            // Latched: once true it stays so until Load or Reset, even after the engine leaves
            // page 0.
            mStarted = vars.CurrentPage == 0 && vars.PreviousPage == -1;
        }
    }
}

EngineVars EngineSession::Vars() const
{
    return mHandheld.ReadStruct<EngineVars>(sym::Engine);
}

BookIndex EngineSession::Index() const
{
    return mHandheld.ReadStruct<BookIndex>(sym::Index);
}

bool EngineSession::Settled() const
{
    const EngineVars vars = Vars();
    return Started() && vars.EngineState == Idle && vars.PagePending == 0;
}

bool EngineSession::RunUntilSettledOn(int page, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        RunFrames(1);
        if (Settled() && Vars().CurrentPage == page)
            return true;
    }
    return false;
}

bool EngineSession::BeginChangeTo(int page)
{
    if (!Settled() || page < 0 || page >= Index().PageCount)
        return false;
    // The fields BeginPageChange sets, the state last, so that no frame sees half a change.
    WriteField(mHandheld, offsetof(EngineVars, CurrentPage), int16_t(page));
    WriteField(mHandheld, offsetof(EngineVars, PreviousPage), int16_t(-1));
    WriteField(mHandheld, offsetof(EngineVars, FadeLevel), int32_t(0));
    WriteField(mHandheld, offsetof(EngineVars, PagePending), uint16_t(1));
    WriteField(mHandheld, offsetof(EngineVars, EngineState), uint16_t(FadingOut));
    return true;
}

} // namespace lw::emu
