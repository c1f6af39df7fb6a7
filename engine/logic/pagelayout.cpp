#include "engine/logic/pagelayout.h"

namespace lw {

PageLayout LocatePage(const BookIndex &index, const RomView &rom, int32_t page)
{
    PageLayout result{0, 0, 0, 0, 0};
    if (page < 0 || page >= int32_t(index.PageCount))
        return result;
    const uint32_t entry = index.PageTable[page];

    result.ItemAddress = entry + layout::PageEntryHeaderBytes;
    uint32_t items = rom.Read16(entry + layout::PageEntryItemCount);
    const uint32_t itemsInView = rom.BytesFrom(result.ItemAddress) / layout::ItemRecordBytes;
    result.ItemCount = uint16_t(items < itemsInView ? items : itemsInView);

    const uint32_t offset = rom.Read32(entry);
    if (offset >= rom.size)
        return result;
    const uint32_t raster = index.RasterBase + offset;
    if (!rom.Holds(raster, layout::RasterHeaderBytes))
        return result;
    result.RasterAddress = raster;
    result.Width = rom.Read16(raster);
    result.Height = rom.Read16(raster + 2);
    if (result.Width > 0) {
        const uint32_t rowBytes = 2 * result.Width;
        uint32_t rows = (layout::PageCopyBytes - layout::RasterHeaderBytes) / rowBytes;
        const uint32_t rowsInView = rom.BytesFrom(raster + layout::RasterHeaderBytes) / rowBytes;
        if (rows > rowsInView)
            rows = rowsInView;
        if (result.Height > rows)
            result.Height = rows;
    }
    return result;
}

namespace {

// One axis of the placement: a picture narrower than the screen is centred with the pointer at
// its middle; a wider one opens at its start with the pointer at the middle of the screen.
void PlaceAxis(uint32_t size, int32_t screen, int32_t &view, int32_t &pointer)
{
    if (size < uint32_t(screen)) {
        view = int32_t(uint32_t(screen) - size) / 2;
        pointer = int32_t(size / 2);
    } else {
        view = 0;
        pointer = screen / 2;
    }
}

// One axis of the view's rectangle: the part of the picture under the screen.
void ViewAxis(int32_t view, int32_t screen, int32_t &src, int32_t &dst, int32_t &length)
{
    if (view < 0) {
        src = -view;
        dst = 0;
        length = screen;
    } else {
        src = 0;
        dst = view;
        length = screen - 2 * view;
    }
}

} // namespace

void PlacePage(EngineVars &vars, uint32_t width, uint32_t height)
{
    vars.PictureWidth = width;
    vars.PictureHeight = height;
    PlaceAxis(width, ScreenWidth, vars.ViewX, vars.PointerX);
    PlaceAxis(height, ScreenHeight, vars.ViewY, vars.PointerY);
}

BlitArgs ViewBlitArgs(const EngineVars &vars)
{
    BlitArgs a;
    ViewAxis(vars.ViewX, ScreenWidth, a.srcX, a.dstX, a.w);
    ViewAxis(vars.ViewY, ScreenHeight, a.srcY, a.dstY, a.h);
    return a;
}

bool ClipBlit(BlitArgs &a, uint32_t width, uint32_t height)
{
    const int32_t w = int32_t(width);
    const int32_t h = int32_t(height);
    if (a.srcX >= w || a.srcY >= h)
        return false;
    if (a.srcX + a.w >= w)
        a.w = w - a.srcX;
    if (a.dstX + a.w > ScreenWidth - 1)
        a.w = ScreenWidth - a.dstX;
    if (a.srcY + a.h >= h)
        a.h = h - a.srcY;
    if (a.dstY + a.h > ScreenHeight - 1)
        a.h = ScreenHeight - a.dstY;
    // A DMA count of 0 would move 65,536 units: an empty or off-screen rectangle moves nothing.
    return a.w > 0 && a.h > 0 && a.srcX >= 0 && a.srcY >= 0 && a.dstX >= 0 && a.dstY >= 0;
}

} // namespace lw
