#pragma once
// Display, fades and page display on the hardware.

#include <stdint.h>

#include "engine/logic/pagelayout.h"

namespace lw {

void WaitFrames(int32_t frames);
void SetBrightness(int32_t level);
void SetBlendControl(uint16_t bits);
void ClearBlendEffect();

// Mode 3 with background 2 at the lowest priority, sprites on top, one-dimensional sprite tiles.
void SetUpDisplay();

void FadeOutBlocking(int32_t frames);
void FadeInBlocking(int32_t frames);

// A 240 x 160 picture at a cartridge address: fade out, copy, fade in, hold for 60 frames.
void ShowLogo(const uint16_t *pixels);

// Copies a clipped rectangle of a raster record in RAM to the screen.
void BlitRect(const uint8_t *raster, BlitArgs args);
void BlitView();

// Finishes CurrentPage's copy (mostly built during the fade-out), places the view and the pointer
// and starts the fade-in.
void ShowPage();

// Puts the loaded page on the still black screen: black around the picture, then the view.
void RevealPage();

} // namespace lw
