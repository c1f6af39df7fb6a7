#pragma once
// Where a page's raster record and items lie, how the picture is placed on the screen and which
// rectangle of the page copy reaches the screen. Plain values, shared by the engine and host tests.

#include <stdint.h>

#include "engine/logic/bookindex.h"
#include "engine/logic/enginevars.h"
#include "engine/logic/romview.h"

namespace lw {

constexpr int32_t ScreenWidth = layout::ScreenWidth;
constexpr int32_t ScreenHeight = layout::ScreenHeight;

struct PageLayout
{
    uint32_t RasterAddress; // raster record in the cartridge, 0 when the page has none
    uint32_t Width;
    uint32_t Height;        // rows that fit both the page copy and the cartridge
    uint32_t ItemAddress;   // first item record
    uint16_t ItemCount;     // items wholly inside the cartridge

    // Bytes of the raster record that go to the page copy, header included.
    uint32_t CopyBytes() const { return RasterAddress ? layout::RasterHeaderBytes + 2 * Width * Height : 0; }
};

// Page `page` of the book. A page outside the book, or whose raster record lies outside the
// cartridge, has no raster (shown black) and no items; a raster too large for the page copy keeps
// its width and loses the rows that do not fit.
PageLayout LocatePage(const BookIndex &index, const RomView &rom, int32_t page);

// Sets the picture size, the view and the pointer's start position for a newly loaded page:
// a small picture is centred with the pointer at its middle, a large one opens at its top-left
// corner with the pointer at the middle of the screen.
void PlacePage(EngineVars &vars, uint32_t width, uint32_t height);

// A rectangle of a raster record and where it goes on the screen.
struct BlitArgs
{
    int32_t srcX;
    int32_t srcY;
    int32_t dstX;
    int32_t dstY;
    int32_t w;
    int32_t h;
};

// The rectangle of the page copy that the view shows.
BlitArgs ViewBlitArgs(const EngineVars &vars);

// Clips a rectangle to a raster of width x height and to the screen. False when nothing is left.
bool ClipBlit(BlitArgs &args, uint32_t width, uint32_t height);

// The view fills the whole screen, so nothing of an earlier picture can stay visible around it.
inline bool ViewCoversScreen(const EngineVars &vars)
{
    return vars.PictureWidth >= uint32_t(ScreenWidth) && vars.PictureHeight >= uint32_t(ScreenHeight);
}

} // namespace lw
