/*
 * Adapts the handheld's free functions to the interface that the shared transition and fade steps
 * call. GbaHardware holds no state, and each member forwards to the lw function of the same name.
 */
#pragma once
// The hardware side of the shared transition and fade steps (engine/logic/transition.h).

#include <stdint.h>

#include "engine/gba/display.h"
#include "engine/gba/globals.h"
#include "engine/gba/pagecopy.h"
#include "engine/gba/sprite.h"
#include "engine/logic/keys.h"

namespace lw {

struct GbaHardware
{
    void WaitFrames(int32_t frames) { lw::WaitFrames(frames); }
    void SetBrightness(int32_t level) { lw::SetBrightness(level); }
    void SetBlendControl(uint16_t bits) { lw::SetBlendControl(bits); }
    void ClearBlendEffect() { lw::ClearBlendEffect(); }
    void PrepareNextPage(bool firstStep) { lw::PrepareNextPage(firstStep); }
    void ShowPage() { lw::ShowPage(); }
    void RevealPage() { lw::RevealPage(); }
    void UpdatePointer() { lw::UpdatePointer(); }
    void BlitView() { lw::BlitView(); }
    void HandleKeys()
    {
        // The engine state and Index.PageCount are passed in, and the key register is read only
        // inside HandleKeys, through the lambda.
        lw::HandleKeys(Engine, Index.PageCount, [] { return uint16_t(hw::REG_KEYINPUT); });
    }
};

} // namespace lw
