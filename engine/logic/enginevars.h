#pragma once
// The engine state that page display, pointer and keys work on. One instance lives in internal
// work RAM on the handheld; the layout is the same on the host, so tests read it from the emulator.
// Every field is set before it is read: the engine does not rely on cleared RAM.

#include <stdint.h>

namespace lw {

enum EngineStateValue : uint16_t {
    Idle = 0,
    FadingIn = 1,
    FadingOut = 2,
};

struct EngineVars
{
    uint16_t EngineState;   // EngineStateValue
    int16_t CurrentPage;    // -1 before the first page
    int16_t PreviousPage;   // -1 = none
    int16_t HoverTarget;    // target page of the link under the pointer, -1 = none
    uint16_t PagePending;   // 1 while a page change waits for ShowPage
    uint16_t ItemCount;     // items of the shown page that lie inside the cartridge
    int32_t FadeLevel;
    uint32_t PictureWidth;
    uint32_t PictureHeight;
    int32_t ViewX;          // screen column of picture column 0
    int32_t ViewY;          // screen row of picture row 0
    int32_t PointerX;       // pointer position in picture pixels
    int32_t PointerY;
    uint32_t ItemAddress;   // cartridge address of the shown page's first item record
};

static_assert(sizeof(EngineVars) == 44);

} // namespace lw
