#pragma once
// Item texts drawn into the page copy with the glyph table, once per page load.
// The same code runs on the handheld and in the tool, so both draw the same pixels.
// Freestanding: only <stdint.h>.
//
// page: a raster record as halfwords: [0] width W, [1] height H, then H rows of W BGR555 pixels.
// glyphTable: the whole glyph table, header first (on the handheld its cartridge address).
// Nothing is ever written outside the W x H pixels, and nothing read outside the glyph table
// (as its header gives its length) or beyond the 64-byte text field.

#include <stdint.h>

namespace lw {

// A pixel darkened for a text shadow: each 5-bit component becomes 3 * c / 4, bit 15 clear.
inline uint16_t DarkenedColour(uint16_t pixel)
{
    // The three components spread over a word with two spare bits above each, so that one
    // multiply and one shift work on all of them: r at bit 0, b at bit 10, g at bit 21.
    constexpr uint32_t Spread = 0x03E07C1F;
    uint32_t c = (pixel | uint32_t(pixel) << 16) & Spread;
    c = ((c * 3) >> 2) & Spread;
    return uint16_t((c | c >> 16) & 0x7FFF);
}

// Draws one item text: GBK bytes from `text` up to the first zero byte or the field's end.
void DrawText(uint16_t *page, uint16_t x, uint16_t y, const uint8_t *text, uint16_t colour,
              const uint8_t *glyphTable);

// Draw the glyph that starts `offset` bytes into the glyph data (the table from its offset 10)
// with its top-left pixel at (x, y); each ink pixel gets a shadow one down and one right.
void DrawNarrowGlyph(uint16_t *page, uint32_t x, uint32_t y, uint32_t offset, uint16_t colour,
                     const uint8_t *glyphTable);
void DrawWideGlyph(uint16_t *page, uint32_t x, uint32_t y, uint32_t offset, uint16_t colour,
                   const uint8_t *glyphTable);

// Darkens pixel (x, y) of the page; a position outside the picture is left alone.
void DarkenPixel(uint16_t *page, uint32_t x, uint32_t y);

// Bytes of a text field before its terminator, 64 when it has none.
uint32_t TextFieldLength(const uint8_t *text);

// Draws the text of one item record (76 bytes: X, Y, ..., colour, text field) at its position in
// its colour.
void DrawItemText(uint16_t *page, const uint8_t *item, const uint8_t *glyphTable);

// Draws the texts of every item of a page entry (8-byte header, then 76-byte item records),
// in record order, as a page load does.
void DrawItemTexts(uint16_t *page, const uint8_t *pageEntry, const uint8_t *glyphTable);

} // namespace lw
