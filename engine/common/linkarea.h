#pragma once
// Where the reader's pointer follows an item: the half-open rectangle of the item record's
// 16-bit fields (0 to 65535). Used by the engine's hit test and by the tool's checks, so both
// agree on which items are links.

#include <stdint.h>

namespace lw {

constexpr bool LinkAreaContains(int32_t x, int32_t y, int32_t width, int32_t height,
                                int32_t pointerX, int32_t pointerY)
{
    return x <= pointerX && pointerX < x + width && y <= pointerY && pointerY < y + height;
}

// An area that holds at least one point: the pointer can find the link.
constexpr bool IsFollowableLink(int32_t width, int32_t height)
{
    return width > 0 && height > 0;
}

} // namespace lw
