#pragma once

#include "emu/mgbaharness.h"
#include "engine/logic/bookindex.h"
#include "engine/logic/enginevars.h"

#include <cstdint>
#include <span>

namespace lw::emu {

// A cartridge image of ours running in the emulator, watched and steered through the engine's
// own state in internal work RAM (at the addresses the engine build generates). The image itself
// is never changed: starting on another page is done from outside, as a debugger would.
class EngineSession
{
public:
    // Loads a copy of the image and powers on. False when the emulator refuses it.
    bool Load(std::span<const uint8_t> image);
    void Reset();

    MgbaHarness &handheld() { return mHandheld; }
    const MgbaHarness &handheld() const { return mHandheld; }

    EngineVars Vars() const;
    BookIndex Index() const;

    // Runs whole frames, watching for the end of power-on.
    void RunFrames(int frames);

    // Power-on is over: the engine has gone to its first page. The emulator starts with cleared
    // work RAM, and only the start-up marks "no previous page" on page 0, so before that it
    // never reads so. Seen once per frame run through this session.
    bool Started() const { return mStarted; }
    // A page is shown at full brightness and the keys are read: no page change under way.
    bool Settled() const;

    // Runs frames until Settled() on `page`; false after `maxFrames`.
    bool RunUntilSettledOn(int page, int maxFrames);

    // From a settled page, changes to `page` as a link does (fade out, load, fade in), with no
    // page to go back to, as if the book began there. False when the engine is not settled or
    // the book has no such page.
    bool BeginChangeTo(int page);

    // Frames power-on takes at most: two built-in pictures and eight logos of 90 frames, the
    // first page's change.
    static constexpr int MaxBootFrames = 10 * 90 + 40;
    // Frames of one page change: 16 darkening, one loading, 16 brightening, and a spare.
    static constexpr int PageChangeFrames = 40;

private:
    MgbaHarness mHandheld;
    bool mStarted = false;
};

} // namespace lw::emu
