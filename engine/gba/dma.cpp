#include "engine/gba/dma.h"

namespace lw::hw {

namespace {
// Fill source: a RAM word, since a source in ROM advances whatever the control word says.
volatile uint32_t FillWord;
} // namespace

void Dma3Fill32(uint32_t value, volatile void *dst, uint32_t words)
{
    FillWord = value;
    Dma3(&FillWord, dst, words, DMA_FILL32);
}

} // namespace lw::hw
