#pragma once

#include <cstdint>

namespace lw {

// An 8-bit channel scaled to 5 bits, c * 31 / 255 rounded to nearest (no value lies half-way).
constexpr int ScaleChannelTo5(int c)
{
    return (c * 31 * 2 + 255) / 510;
}

static_assert(ScaleChannelTo5(4) == 0 && ScaleChannelTo5(5) == 1 && ScaleChannelTo5(12) == 1);
static_assert(ScaleChannelTo5(128) == 16 && ScaleChannelTo5(135) == 16 && ScaleChannelTo5(251) == 31);

constexpr uint16_t Bgr555(int r8, int g8, int b8)
{
    return uint16_t(ScaleChannelTo5(r8) | ScaleChannelTo5(g8) << 5 | ScaleChannelTo5(b8) << 10);
}

} // namespace lw
