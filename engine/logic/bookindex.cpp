/*
 * Walks the book data behind the glyph table: a logo count with fixed-size logos, then a page
 * count with page entries of varying length. It records each start address and finally where the
 * raster area begins.
 */
#include "engine/logic/bookindex.h"

namespace lw {

void IndexBook(BookIndex &index, const RomView &rom)
{
    const uint32_t glyphs = layout::GlyphTableAddress;
    const uint32_t tableLength = rom.Read32(glyphs);
    // The table's own length word leads to the book data; a length that points outside the
    // view leaves an empty book.
    const uint32_t book = rom.BytesFrom(glyphs) > tableLength ? glyphs + tableLength : 0;

    uint32_t logos = rom.Read16(book);
    if (logos > layout::MaxLogos)
        logos = layout::MaxLogos;
    const uint32_t firstLogo = book + 2;
    // The logo count is clamped twice, to MaxLogos and to the whole logos left in the view.
    const uint32_t logosInView = rom.BytesFrom(firstLogo) / layout::LogoBytes;
    if (logos > logosInView)
        logos = logosInView;
    for (uint32_t i = 0; i < logos; ++i)
        index.LogoTable[i] = firstLogo + layout::LogoBytes * i;
    index.LogoCount = uint16_t(logos);

    const uint32_t pageCountAddress = firstLogo + layout::LogoBytes * logos;
    uint32_t pages = rom.Read16(pageCountAddress);
    if (pages > layout::MaxPages)
        pages = layout::MaxPages;

    uint32_t entry = pageCountAddress + 2;
    uint32_t i = 0;
    // An entry's length depends on its item count, so entries can only be found one after another.
    // For example, an entry with 3 items advances by PageEntryHeaderBytes + 3 * ItemRecordBytes.
    for (; i < pages; ++i) {
        // The walk stops at the first header not wholly inside the view, and PageCount counts only
        // the entries reached.
        if (!rom.Holds(entry, layout::PageEntryHeaderBytes))
            break;
        index.PageTable[i] = entry;
        const uint32_t items = rom.Read16(entry + layout::PageEntryItemCount);
        entry += layout::PageEntryHeaderBytes + layout::ItemRecordBytes * items;
    }
    index.PageCount = uint16_t(i);
    // The raster area starts right behind the items of the last indexed entry.
    index.RasterBase = entry;
}

} // namespace lw
