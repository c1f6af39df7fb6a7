#pragma once
// Bounded reads of the cartridge. On the handheld the view is the whole 32 MiB ROM window, on the
// host a cartridge image in memory; either way, nothing outside it is ever read, whatever the
// book data says. Freestanding: only <stdint.h>.

#include <stdint.h>

#include "engine/common/booklayout.h"

namespace lw {

constexpr uint32_t RomWindowBytes = 32u * 1024 * 1024;

struct RomView
{
    const uint8_t *base; // the byte at cartridge address 0x08000000
    uint32_t size;       // readable bytes from base

    // Whether `bytes` bytes from cartridge address `address` lie inside the view.
    bool Holds(uint32_t address, uint32_t bytes) const
    {
        const uint32_t offset = address - layout::CartridgeBase;
        return address >= layout::CartridgeBase && offset <= size && bytes <= size - offset;
    }

    // Bytes left in the view from `address` on (0 outside it).
    uint32_t BytesFrom(uint32_t address) const
    {
        return Holds(address, 0) ? size - (address - layout::CartridgeBase) : 0;
    }

    // Little-endian fields; 0 when the field is not wholly inside the view.
    uint16_t Read16(uint32_t address) const
    {
        if (!Holds(address, 2))
            return 0;
        const uint8_t *p = base + (address - layout::CartridgeBase);
        if ((address & 1) == 0) {
            // One halfword load: the fields the builder writes are aligned.
            const auto *h = static_cast<const uint16_t *>(__builtin_assume_aligned(p, 2));
            uint16_t v;
            __builtin_memcpy(&v, h, 2);
            return v;
        }
        return uint16_t(p[0] | p[1] << 8);
    }

    uint32_t Read32(uint32_t address) const
    {
        if (!Holds(address, 4))
            return 0;
        if ((address & 3) == 0) {
            const uint8_t *p = base + (address - layout::CartridgeBase);
            const auto *w = static_cast<const uint32_t *>(__builtin_assume_aligned(p, 4));
            uint32_t v;
            __builtin_memcpy(&v, w, 4);
            return v;
        }
        return uint32_t(Read16(address)) | uint32_t(Read16(address + 2)) << 16;
    }

    const uint8_t *Pointer(uint32_t address) const { return base + (address - layout::CartridgeBase); }
};

} // namespace lw
