#pragma once
// DMA channel 3 transfers; each call returns when its data has moved. A source in cartridge ROM
// always advances, even with a fixed-source control word: the word of a fill must live in RAM.

#include <stdint.h>

#include "engine/gba/registers.h"

namespace lw::hw {

inline void Dma3(const volatile void *src, volatile void *dst, uint32_t count, uint32_t mode)
{
    // Memory written before the transfer must be there when it starts.
    asm volatile("" ::: "memory");
    REG_DMA3SAD = uint32_t(reinterpret_cast<uintptr_t>(src));
    REG_DMA3DAD = uint32_t(reinterpret_cast<uintptr_t>(dst));
    REG_DMA3CNT = mode | (count & DMA_COUNT_MASK);
    // The transfer starts two cycles after the enable bit is set, and the CPU runs on meanwhile:
    // touching the registers then would cancel it. Wait for the bit to clear, which it does when
    // the transfer is done; what the transfer wrote is then read afresh.
    while (REG_DMA3CNT & DMA_ENABLE) {
    }
    asm volatile("" ::: "memory");
}

// count 1..65,536 halfwords (0 would mean 65,536: callers never pass it).
inline void Dma3Copy16(const volatile void *src, volatile void *dst, uint32_t halfwords)
{
    Dma3(src, dst, halfwords, DMA_CPY16);
}

inline void Dma3Copy32(const volatile void *src, volatile void *dst, uint32_t words)
{
    Dma3(src, dst, words, DMA_CPY32);
}

// Fills `words` words with `value`, which goes through a word in internal work RAM.
void Dma3Fill32(uint32_t value, volatile void *dst, uint32_t words);

} // namespace lw::hw
