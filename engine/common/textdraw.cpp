#include "engine/common/textdraw.h"

#include "engine/common/booklayout.h"
#include "engine/common/glyphtable.h"

namespace lw {

namespace {

inline uint32_t ReadU16(const uint8_t *bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8;
}

// Draws a glyph of `Bytes` bytes, `Rows` rows of `Width` bits, with its top-left pixel at
// (x, y). Within one glyph a pixel ends as the colour if it is ink, else darkened once if it is
// the shadow of the ink pixel up and left of it, else unchanged: the same pixels as visiting the
// bits one by one, setting ink and darkening its shadow, but each pixel is written only once.
// Clipping to the picture is settled once per glyph.
template <uint32_t Bytes, uint32_t Width, uint32_t Rows>
void DrawGlyph(uint16_t *page, uint32_t x, uint32_t y, const uint8_t *glyph, uint16_t colour)
{
    const uint32_t pageWidth = page[0];
    const uint32_t pageHeight = page[1];
    if (x >= pageWidth || y >= pageHeight)
        return;
    // The span is the cell plus one column and one row of shadow.
    const uint32_t roomRight = pageWidth - x;
    const uint32_t visible = (1u << (roomRight < Width + 1 ? roomRight : Width + 1)) - 1;
    const uint32_t roomBelow = pageHeight - y;
    const uint32_t lastRow = roomBelow < Rows + 1 ? roomBelow : Rows + 1;

    const uint8_t *const end = glyph + Bytes;
    uint32_t bits = 0;
    uint32_t bitCount = 0;
    uint32_t above = 0; // ink of the row above
    uint16_t *row = page + 2 + y * pageWidth + x;
    for (uint32_t r = 0;;) {
        while (bitCount < Width && glyph != end) {
            bits |= uint32_t(*glyph++) << bitCount;
            bitCount += 8;
        }
        const uint32_t ink = bits & ((1u << Width) - 1);
        bits >>= Width;
        bitCount = bitCount > Width ? bitCount - Width : 0;

        uint32_t draw = ink & visible;
        uint32_t shadow = (above << 1) & ~ink & visible;
        above = ink;
        // Bits are walked with shifts up to the last set one (the shift sets the loop's flag).
        if (draw != 0) {
            uint16_t *p = row;
            do {
                if (draw & 1)
                    *p = colour;
                ++p;
            } while ((draw >>= 1) != 0);
        }
        if (shadow != 0) {
            uint16_t *p = row;
            do {
                if (shadow & 1)
                    *p = DarkenedColour(*p);
                ++p;
            } while ((shadow >>= 1) != 0);
        }
        if (++r == lastRow)
            return;
        row += pageWidth;
    }
}

// Narrow glyphs fill their 12 rows exactly; a wide glyph's 7 spare bits form a twelfth row,
// drawn like the others (they are zero in the table).
constexpr uint32_t WideBitRows = (glyphs::WideBytes * 8 + glyphs::WideWidth - 1) / glyphs::WideWidth;
static_assert(glyphs::NarrowBytes * 8 == glyphs::NarrowWidth * glyphs::NarrowRows);
static_assert(WideBitRows == 12);

inline void DrawNarrow(uint16_t *page, uint32_t x, uint32_t y, const uint8_t *glyph,
                       uint16_t colour)
{
    DrawGlyph<glyphs::NarrowBytes, glyphs::NarrowWidth, glyphs::NarrowRows>(page, x, y, glyph,
                                                                             colour);
}

inline void DrawWide(uint16_t *page, uint32_t x, uint32_t y, const uint8_t *glyph,
                     uint16_t colour)
{
    DrawGlyph<glyphs::WideBytes, glyphs::WideWidth, WideBitRows>(page, x, y, glyph, colour);
}

// Whether `bytes` bytes from `offset` into the glyph data lie inside the table.
bool InsideGlyphData(const uint8_t *glyphTable, uint32_t offset, uint32_t bytes)
{
    const uint32_t length = glyphs::ReadTableLength(glyphTable);
    return length >= glyphs::GlyphDataOffset + bytes
           && offset <= length - glyphs::GlyphDataOffset - bytes;
}

} // namespace

void DrawNarrowGlyph(uint16_t *page, uint32_t x, uint32_t y, uint32_t offset, uint16_t colour,
                     const uint8_t *glyphTable)
{
    if (InsideGlyphData(glyphTable, offset, glyphs::NarrowBytes))
        DrawNarrow(page, x, y, glyphTable + glyphs::GlyphDataOffset + offset, colour);
}

void DrawWideGlyph(uint16_t *page, uint32_t x, uint32_t y, uint32_t offset, uint16_t colour,
                   const uint8_t *glyphTable)
{
    if (InsideGlyphData(glyphTable, offset, glyphs::WideBytes))
        DrawWide(page, x, y, glyphTable + glyphs::GlyphDataOffset + offset, colour);
}

void DarkenPixel(uint16_t *page, uint32_t x, uint32_t y)
{
    const uint32_t pageWidth = page[0];
    if (x >= pageWidth || y >= page[1])
        return;
    uint16_t &pixel = page[2 + y * pageWidth + x];
    pixel = DarkenedColour(pixel);
}

void DrawText(uint16_t *page, uint16_t x, uint16_t y, const uint8_t *text, uint16_t colour,
              const uint8_t *glyphTable)
{
    // The header cannot change under us, so it is read once per text.
    const glyphs::Ranges ranges = glyphs::ReadRanges(glyphTable);
    const int32_t pageWidth = page[0];
    const uint8_t *const end = text + layout::TextFieldBytes;

    for (const uint8_t *p = text; p != end && *p != 0;) {
        const uint8_t c = *p;
        if (c > ranges.lastSingle) {
            if (int32_t(x) > pageWidth - int32_t(glyphs::WideWidth))
                return;
            // A lead byte whose trail would be the terminator or lie past the field ends the
            // text: the builder never writes one, and nothing behind the text is read.
            if (p + 1 == end || p[1] == 0)
                return;
            // A code without a slot (trail out of range, lead 0xFF) draws nothing but still
            // takes a wide cell, like an empty slot does.
            const int32_t offset = glyphs::WideGlyphOffset(ranges, c, p[1]);
            if (offset >= 0)
                DrawWide(page, x, y, glyphTable + offset, colour);
            p += 2;
            x = uint16_t(x + glyphs::WideAdvance);
            continue;
        }
        ++p;
        switch (c) {
        case 0x09:
            x = uint16_t(x + glyphs::TabAdvance);
            break;
        case 0x07:
        case 0x0A:
            break;
        case 0x0D:
            return;
        default: {
            if (int32_t(x) > pageWidth - int32_t(glyphs::NarrowWidth))
                return;
            const int32_t offset = glyphs::NarrowGlyphOffset(ranges, c);
            if (offset >= 0)
                DrawNarrow(page, x, y, glyphTable + offset, colour);
            x = uint16_t(x + glyphs::NarrowAdvance);
            break;
        }
        }
    }
}

void DrawItemTexts(uint16_t *page, const uint8_t *pageEntry, const uint8_t *glyphTable)
{
    const uint32_t itemCount = ReadU16(pageEntry + 6);
    const uint8_t *item = pageEntry + layout::PageEntryHeaderBytes;
    for (uint32_t i = 0; i < itemCount; ++i, item += layout::ItemRecordBytes) {
        DrawText(page, uint16_t(ReadU16(item + layout::ItemX)),
                 uint16_t(ReadU16(item + layout::ItemY)), item + layout::ItemText,
                 uint16_t(ReadU16(item + layout::ItemColor)), glyphTable);
    }
}

} // namespace lw
