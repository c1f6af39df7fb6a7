#pragma once

#include "engine/common/booklayout.h"
#include "engine/common/linkarea.h"
#include "model/book.h"

#include <cstdint>

namespace lw {

// A 16-bit field holds the value modulo 65536, as the writer lays it down.
constexpr int Field16(int32_t value)
{
    return int(uint32_t(value) & layout::MaxField16);
}

// Whether the reader can follow the item on the handheld: its area, as the image's 16-bit
// fields hold it, has at least one point.
inline bool IsFollowableItem(const HoterEntry &item)
{
    return IsFollowableLink(Field16(item.Width), Field16(item.Height));
}

} // namespace lw
