#pragma once
// The book index: where the logos, the page entries and the raster area lie in the cartridge.
// Built once at power-on and never changed. The same layout on the handheld (in internal work RAM)
// and on the host, so tests read it straight out of the emulator's memory.

#include <stdint.h>

#include "engine/common/booklayout.h"
#include "engine/logic/romview.h"

namespace lw {

struct BookIndex
{
    uint16_t LogoCount;                     // at most MaxLogos
    uint16_t PageCount;                     // at most MaxPages
    uint32_t LogoTable[layout::MaxLogos];   // first pixel of each logo
    uint32_t PageTable[layout::MaxPages];   // start of each page entry
    uint32_t RasterBase;                    // start of the raster area
};

static_assert(sizeof(BookIndex) == 4 + 4 * layout::MaxLogos + 4 * layout::MaxPages + 4);

// Locates the book data behind the glyph table and indexes it. Counts above the limits are read
// as the limits; logos and page entries that would reach beyond the view are left out.
void IndexBook(BookIndex &index, const RomView &rom);

} // namespace lw
