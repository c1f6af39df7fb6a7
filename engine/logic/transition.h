#pragma once
// The per-frame state machine and the blocking fades, over a small hardware interface so that the
// same steps run on the handheld and in host tests. Hw provides:
//   WaitFrames(n), SetBrightness(level), SetBlendControl(bits), ClearBlendEffect(),
//   PrepareNextPage(firstStep), ShowPage(), RevealPage(), UpdatePointer(), BlitView(), HandleKeys().
// The screen shows video RAM, so the new page's copy is built in the fade-out steps, a budgeted
// share in each (PrepareNextPage); ShowPage, while the screen is black, finishes what is left and
// places the page; RevealPage then clears the screen around the picture and copies the view to it
// in the first fade-in step, when the screen is still black. Split so, every step fits its frame
// and the transition keeps its frame count, however many texts the page has.

#include <stdint.h>

#include "engine/logic/enginevars.h"

namespace lw {

// Backgrounds 0-3, sprites and the backdrop as first and second targets: the whole screen fades.
constexpr uint16_t BLDCNT_ALL_LAYERS = 0x3F3F;
constexpr uint16_t BLDCNT_EFFECT_MASK = 0x00C0;
constexpr uint16_t BLDCNT_BRIGHTEN = 0x0080;
constexpr uint16_t BLDCNT_DARKEN = 0x00C0;

// BLDCNT after SetBrightness(level): the effect field cleared, then increase for level > 0 and
// decrease for level < 0.
constexpr uint16_t BrightnessControl(uint16_t bldcnt, int32_t level)
{
    const uint16_t cleared = bldcnt & uint16_t(~BLDCNT_EFFECT_MASK);
    if (level > 0)
        return cleared | BLDCNT_BRIGHTEN;
    if (level < 0)
        return cleared | BLDCNT_DARKEN;
    return cleared;
}

// BLDY after SetBrightness(level); left alone for level 0.
constexpr uint16_t BrightnessY(int32_t level)
{
    return uint16_t(level < 0 ? -level : level);
}

constexpr int32_t FadeSteps = 15;
constexpr int32_t TransitionLevels = 16;

template<typename Hw>
void FadeOutBlocking(Hw &hw, int32_t frames)
{
    hw.SetBlendControl(BLDCNT_ALL_LAYERS);
    const int32_t step = frames / FadeSteps;
    for (int32_t level = 0; level > -FadeSteps; --level) {
        hw.WaitFrames(step);
        hw.SetBrightness(level);
    }
    hw.SetBrightness(-FadeSteps);
}

template<typename Hw>
void FadeInBlocking(Hw &hw, int32_t frames)
{
    const int32_t step = frames / FadeSteps;
    for (int32_t level = -FadeSteps; level < 0; ++level) {
        hw.WaitFrames(step);
        hw.SetBrightness(level);
    }
    hw.SetBrightness(0);
    hw.ClearBlendEffect();
}

// One step of the page transition, run once per frame from vertical blank.
template<typename Hw>
void FrameStep(EngineVars &vars, Hw &hw)
{
    switch (vars.EngineState) {
    case FadingIn:
        hw.SetBrightness(vars.FadeLevel);
        if (vars.FadeLevel == -TransitionLevels)
            hw.RevealPage();
        ++vars.FadeLevel;
        if (vars.FadeLevel == 0) {
            hw.ClearBlendEffect();
            vars.EngineState = Idle;
        }
        break;
    case FadingOut: {
        const bool firstStep = vars.FadeLevel == 0;
        if (firstStep)
            hw.SetBlendControl(BLDCNT_ALL_LAYERS);
        --vars.FadeLevel;
        hw.SetBrightness(vars.FadeLevel);
        hw.PrepareNextPage(firstStep);
        if (vars.FadeLevel == -TransitionLevels)
            vars.EngineState = Idle;
        break;
    }
    default: // Idle
        if (vars.PagePending == 1) {
            hw.ShowPage();
        } else {
            hw.UpdatePointer();
            hw.BlitView();
            hw.HandleKeys();
        }
        break;
    }
}

} // namespace lw
