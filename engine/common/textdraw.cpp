#include "engine/common/textdraw.h"

#include "engine/common/booklayout.h"
#include "engine/common/glyphtable.h"

namespace lw {

namespace {

inline uint32_t ReadU16(const uint8_t *bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8;
}

// Draws `rows` rows of `width` bits from a glyph of `bytes` bytes. Rows run top to bottom and
// a shadow only ever lands one row further down, so drawing a row's ink and then its shadows
// gives the same pixels as visiting the bits one by one. Clipping is settled once per glyph.
void DrawGlyph(uint16_t *page, uint32_t x, uint32_t y, const uint8_t *glyph, uint32_t bytes,
               uint32_t width, uint32_t rows, uint16_t colour)
{
    const uint32_t pageWidth = page[0];
    const uint32_t pageHeight = page[1];
    if (x >= pageWidth || y >= pageHeight)
        return;
    const uint32_t roomRight = pageWidth - x;
    const uint32_t roomBelow = pageHeight - y;
    const uint32_t inkColumns = roomRight < width ? roomRight : width;
    const uint32_t inkMask = (1u << inkColumns) - 1;
    // A shadow needs a column to the right of its ink pixel.
    const uint32_t shadowMask = roomRight > width ? inkMask : inkMask >> 1;
    const uint32_t lastRow = rows < roomBelow ? rows : roomBelow;

    const uint8_t *const end = glyph + bytes;
    uint32_t bits = 0;
    uint32_t bitCount = 0;
    uint16_t *row = page + 2 + y * pageWidth + x;
    for (uint32_t r = 0;;) {
        while (bitCount < width && glyph != end) {
            bits |= uint32_t(*glyph++) << bitCount;
            bitCount += 8;
        }
        uint32_t ink = bits & inkMask;
        uint32_t shadow = r + 1 < roomBelow ? ink & shadowMask : 0;
        bits >>= width;
        bitCount = bitCount > width ? bitCount - width : 0;

        for (uint16_t *p = row; ink != 0; ink >>= 1, ++p) {
            if (ink & 1)
                *p = colour;
        }
        if (shadow != 0) {
            for (uint16_t *p = row + pageWidth + 1; shadow != 0; shadow >>= 1, ++p) {
                if (shadow & 1)
                    *p = DarkenedColour(*p);
            }
        }
        if (++r == lastRow)
            return;
        row += pageWidth;
    }
}

// Draws the glyph at `offset` into the glyph data if the whole glyph lies inside the table.
void DrawGlyphAt(uint16_t *page, uint32_t x, uint32_t y, uint32_t offset, uint16_t colour,
                 const uint8_t *glyphTable, uint32_t bytes, uint32_t width, uint32_t rows)
{
    const uint32_t length = glyphs::ReadTableLength(glyphTable);
    if (length < glyphs::GlyphDataOffset + bytes
        || offset > length - glyphs::GlyphDataOffset - bytes)
        return;
    DrawGlyph(page, x, y, glyphTable + glyphs::GlyphDataOffset + offset, bytes, width, rows,
              colour);
}

} // namespace

void DrawNarrowGlyph(uint16_t *page, uint32_t x, uint32_t y, uint32_t offset, uint16_t colour,
                     const uint8_t *glyphTable)
{
    DrawGlyphAt(page, x, y, offset, colour, glyphTable, glyphs::NarrowBytes, glyphs::NarrowWidth,
                glyphs::NarrowRows);
}

void DrawWideGlyph(uint16_t *page, uint32_t x, uint32_t y, uint32_t offset, uint16_t colour,
                   const uint8_t *glyphTable)
{
    // All 128 bits are drawn: the spare ones form a twelfth row.
    DrawGlyphAt(page, x, y, offset, colour, glyphTable, glyphs::WideBytes, glyphs::WideWidth,
                glyphs::WideRows + 1);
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
                DrawGlyph(page, x, y, glyphTable + offset, glyphs::WideBytes, glyphs::WideWidth,
                          glyphs::WideRows + 1, colour);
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
                DrawGlyph(page, x, y, glyphTable + offset, glyphs::NarrowBytes,
                          glyphs::NarrowWidth, glyphs::NarrowRows, colour);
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
