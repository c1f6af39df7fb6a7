/*
 * Drives the Mode 3 screen: waits for vertical blanks, sets the brightness and blend registers,
 * and copies pictures and page views into VRAM by DMA. The blocking fades run the shared
 * transition logic on a GbaHardware. ShowPage finishes the page copy, places the view and the
 * pointer, and sets the engine up for the fade-in; RevealPage puts the view on a black screen.
 */
#include "engine/gba/display.h"

#include "engine/common/booklayout.h"
#include "engine/gba/dma.h"
#include "engine/gba/globals.h"
#include "engine/gba/hardware.h"
#include "engine/gba/pagecopy.h"
#include "engine/gba/registers.h"
#include "engine/gba/sprite.h"
#include "engine/logic/transition.h"

namespace lw {

using namespace hw;

namespace {

uint16_t *FrameBuffer()
{
    return reinterpret_cast<uint16_t *>(MEM_VRAM);
}

} // namespace

// Each frame first waits out any vertical blank already under way and then waits for the next one
// to begin, so every call ends at the start of a vertical blank, even when it is made inside one.
void WaitFrames(int32_t frames)
{
    for (int32_t i = 0; i < frames; ++i) {
        while (REG_DISPSTAT & DSTAT_IN_VBL) {
        }
        while (!(REG_DISPSTAT & DSTAT_IN_VBL)) {
        }
    }
}

void SetBrightness(int32_t level)
{
    REG_BLDCNT = BrightnessControl(REG_BLDCNT, level);
    if (level != 0)
        REG_BLDY = BrightnessY(level);
}

void SetBlendControl(uint16_t bits)
{
    REG_BLDCNT = bits;
}

void ClearBlendEffect()
{
    REG_BLDCNT = REG_BLDCNT & uint16_t(~BLDCNT_EFFECT_MASK);
}

void SetUpDisplay()
{
    REG_DISPCNT = DCNT_MODE3 | DCNT_OBJ_1D | DCNT_BG2 | DCNT_OBJ;
    REG_BG2CNT = BG_PRIO(3);
}

void FadeOutBlocking(int32_t frames)
{
    GbaHardware hardware;
    lw::FadeOutBlocking(hardware, frames);
}

void FadeInBlocking(int32_t frames)
{
    GbaHardware hardware;
    lw::FadeInBlocking(hardware, frames);
}

void ShowLogo(const uint16_t *pixels)
{
    FadeOutBlocking(15);
    Dma3Copy16(pixels, FrameBuffer(), layout::ScreenWidth * layout::ScreenHeight);
    FadeInBlocking(15);
    WaitFrames(60);
}

void BlitRect(const uint8_t *raster, BlitArgs a)
{
    const uint32_t width = uint32_t(raster[0] | raster[1] << 8);
    const uint32_t height = uint32_t(raster[2] | raster[3] << 8);
    // A false result from ClipBlit means nothing of the rectangle is left to draw.
    if (!ClipBlit(a, width, height))
        return;
    const uint16_t *src = reinterpret_cast<const uint16_t *>(raster + layout::RasterHeaderBytes)
                          + uint32_t(a.srcY) * width + uint32_t(a.srcX);
    uint16_t *dst = FrameBuffer() + a.dstY * layout::ScreenWidth + a.dstX;
    // One DMA per row, because source rows lie width pixels apart and screen rows lie ScreenWidth
    // pixels apart.
    for (int32_t r = 0; r < a.h; ++r) {
        Dma3Copy16(src, dst, uint32_t(a.w));
        src += width;
        dst += layout::ScreenWidth;
    }
}

void BlitView()
{
    BlitRect(PageCopy(), ViewBlitArgs(Engine));
}

// The black fill counts 32-bit words, two pixels each, which is why it uses half the pixel count.
void RevealPage()
{
    // Black around a picture smaller than the screen; a picture that fills it is drawn over.
    if (!ViewCoversScreen(Engine))
        Dma3Fill32(0, FrameBuffer(), layout::ScreenWidth * layout::ScreenHeight / 2);
    BlitView();
}

void ShowPage()
{
    // Mostly built during the fade-out already.
    const PageLayout &page = FinishPageCopy();
    PlacePage(Engine, page.Width, page.Height);
    // -1: no item of the new page is hovered yet.
    Engine.HoverTarget = -1;
    Engine.ItemAddress = page.ItemAddress;
    Engine.ItemCount = page.ItemCount;
    UpdatePointer();

    Engine.FadeLevel = -TransitionLevels;
    Engine.PagePending = 0;
    Engine.EngineState = FadingIn;
}

} // namespace lw
