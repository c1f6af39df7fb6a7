/*
 * Keeps the page pointer and the view offset in step in EngineVars and derives the pointer sprite
 * from them. PointerX and PointerY are picture coordinates, and ViewX and ViewY shift the picture
 * on screen, so a pointer's screen position is pointer plus view. MovePointer steps the pointer
 * one pixel and calls ScrollView once the pointer would leave the screen. ScrollView steps the
 * view and pulls the pointer back onto the screen if it would leave it. HitTest scans the page's
 * item records through RomView to set HoverTarget, which PointerAttributes then turns into the
 * hand or the arrow tile.
 */
#include "engine/logic/pointer.h"

#include "engine/common/booklayout.h"
#include "engine/common/linkarea.h"
#include "engine/logic/pagelayout.h"

namespace lw {

void HitTest(EngineVars &vars, const RomView &rom)
{
    // -1 means no link, and it stays so when no record holds the pointer, including when ItemCount
    // is zero.
    vars.HoverTarget = -1;
    uint32_t item = vars.ItemAddress;
    for (uint32_t i = 0; i < vars.ItemCount; ++i, item += layout::ItemRecordBytes) {
        const int32_t x = rom.Read16(item + layout::ItemX);
        const int32_t y = rom.Read16(item + layout::ItemY);
        const int32_t w = rom.Read16(item + layout::ItemWidth);
        const int32_t h = rom.Read16(item + layout::ItemHeight);
        // The loop returns on the first match, so where item rectangles overlap, the earlier
        // record wins.
        if (LinkAreaContains(x, y, w, h, vars.PointerX, vars.PointerY)) {
            vars.HoverTarget = int16_t(rom.Read16(item + layout::ItemTarget));
            return;
        }
    }
}

void MovePointer(EngineVars &vars, Direction direction)
{
    switch (direction) {
    case Direction::Left:
        if (vars.PointerX > 0) {
            --vars.PointerX;
            // For example, PointerX 10 and ViewX -10 become 9 and -10, which is screen column -1,
            // so the view scrolls left to -9 and the pointer is back at column 0.
            if (vars.PointerX + vars.ViewX < 0)
                ScrollView(vars, Direction::Left);
        }
        break;
    case Direction::Right:
        // The last picture column is PictureWidth - 1, so the pointer stops there.
        if (vars.PointerX + 1 < int32_t(vars.PictureWidth)) {
            ++vars.PointerX;
            if (vars.PointerX + vars.ViewX > ScreenWidth - 1)
                ScrollView(vars, Direction::Right);
        }
        break;
    case Direction::Up:
        if (vars.PointerY > 0) {
            --vars.PointerY;
            if (vars.PointerY + vars.ViewY < 0)
                ScrollView(vars, Direction::Up);
        }
        break;
    case Direction::Down:
        if (vars.PointerY + 1 < int32_t(vars.PictureHeight)) {
            ++vars.PointerY;
            if (vars.PointerY + vars.ViewY > ScreenHeight - 1)
                ScrollView(vars, Direction::Down);
        }
        break;
    }
}

void ScrollView(EngineVars &vars, Direction direction)
{
    switch (direction) {
    case Direction::Left:
        if (vars.ViewX < 0) {
            ++vars.ViewX;
            // Raising ViewX moves the pointer one column right on screen, so a pointer already in
            // the last column is pulled back one picture column to stay there.
            if (vars.PointerX + vars.ViewX > ScreenWidth - 1)
                vars.PointerX = ScreenWidth - 1 - vars.ViewX;
        }
        break;
    case Direction::Right:
        // The view only moves while the picture's right edge is past the screen's. With a picture
        // 60 pixels wider than the screen, ViewX stops at -60.
        if (int32_t(vars.PictureWidth) + vars.ViewX > ScreenWidth) {
            --vars.ViewX;
            if (vars.PointerX + vars.ViewX < 0)
                vars.PointerX = -vars.ViewX;
        }
        break;
    case Direction::Up:
        if (vars.ViewY < 0) {
            ++vars.ViewY;
            if (vars.PointerY + vars.ViewY > ScreenHeight - 1)
                vars.PointerY = ScreenHeight - 1 - vars.ViewY;
        }
        break;
    case Direction::Down:
        if (int32_t(vars.PictureHeight) + vars.ViewY > ScreenHeight) {
            --vars.ViewY;
            if (vars.PointerY + vars.ViewY < 0)
                vars.PointerY = -vars.ViewY;
        }
        break;
    }
}

SpriteAttributes PointerAttributes(const EngineVars &vars)
{
    // The masks keep 8 bits of y and 9 bits of x, so negative positions wrap into the fields.
    // Subtracting 16 puts sprite column 16 on the pointer: screen x 5 gives -11, which is 0x1F5
    // after masking.
    const uint16_t y = uint16_t(vars.PointerY + vars.ViewY) & 0xFF;
    const uint16_t x = uint16_t(vars.PointerX + vars.ViewX - 16) & 0x1FF;
    // The hand shows whenever HitTest last found a link target.
    const uint16_t tile = vars.HoverTarget >= 0 ? HandTile : ArrowTile;
    return SpriteAttributes{uint16_t(PointerAttr0Bits | y), uint16_t(PointerAttr1Bits | x), tile, 0};
}

} // namespace lw
