#include "engine/common/textdraw.h"

#include "engine/common/booklayout.h"
#include "engine/common/glyphtable.h"

namespace lw {

namespace {

inline uint32_t ReadU16(const uint8_t *bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8;
}

// Ink of one row: every column whose bit is set takes the colour. Unrolled, so that each column
// is one test and one conditional store.
template <uint32_t Columns>
inline void PaintRow(uint16_t *row, uint32_t ink, uint16_t colour)
{
#pragma GCC unroll 16
    for (uint32_t k = 0; k < Columns; ++k) {
        if (ink & (1u << k))
            row[k] = colour;
    }
}

// Shadow of one row: every column whose bit is set is darkened.
template <uint32_t Columns>
inline void DarkenRow(uint16_t *row, uint32_t shadow)
{
#pragma GCC unroll 16
    for (uint32_t k = 0; k < Columns; ++k) {
        if (shadow & (1u << k))
            row[k] = DarkenedColour(row[k]);
    }
}

// The row of the page on which a text's cells start, with what clipping needs: the same for every
// glyph of the text, so it is worked out once per text.
struct TextLine
{
    uint16_t *row;        // pixel (0, y)
    uint32_t pageWidth;
    uint32_t roomBelow;   // rows from y to the picture's last, 0 when y lies below it
};

inline TextLine LineAt(uint16_t *page, uint32_t y)
{
    const uint32_t pageWidth = page[0];
    const uint32_t pageHeight = page[1];
    if (y >= pageHeight)
        return TextLine{page, pageWidth, 0};
    return TextLine{page + 2 + y * pageWidth, pageWidth, pageHeight - y};
}

// Draws a glyph of `Bytes` bytes, `Rows` rows of `Width` bits, with its top-left pixel at column
// x of the line. Within one glyph a pixel ends as the colour if it is ink, else darkened once if
// it is the shadow of the ink pixel up and left of it, else unchanged: the same pixels as visiting
// the bits one by one, setting ink and darkening its shadow, but each pixel is written only once.
// Per row, the ink mask and the shadow mask (the row above shifted one column right, less this
// row's ink) are built first; clipping to the picture is settled once per glyph as a column mask
// and a row count.
template <uint32_t Bytes, uint32_t Width, uint32_t Rows>
void DrawGlyph(const TextLine &line, uint32_t x, const uint8_t *glyph, uint16_t colour)
{
    // The span is the cell plus one column and one row of shadow.
    constexpr uint32_t Span = Width + 1;
    if (x >= line.pageWidth || line.roomBelow == 0)
        return;
    const uint32_t roomRight = line.pageWidth - x;
    const uint32_t visible = (1u << (roomRight < Span ? roomRight : Span)) - 1;
    uint32_t rowsLeft = line.roomBelow < Rows + 1 ? line.roomBelow : Rows + 1;

    const uint8_t *const end = glyph + Bytes;
    constexpr uint32_t NoMoreBytes = 0x10000;
    uint32_t bits = 0;
    uint32_t bitCount = 0;
    uint32_t above = 0; // ink of the row above
    uint16_t *row = line.row + x;
    do {
        // Whole bytes until the row is there (one or two). After the glyph's last byte the count
        // is set so high that nothing more is read; the bits still held are used up, then zeros.
        if (bitCount < Width) {
            bits |= uint32_t(*glyph++) << bitCount;
            bitCount += glyph != end ? 8 : NoMoreBytes;
            if (Width > 8 && bitCount < Width) {
                bits |= uint32_t(*glyph++) << bitCount;
                bitCount += glyph != end ? 8 : NoMoreBytes;
            }
        }
        const uint32_t ink = bits & ((1u << Width) - 1);
        bits >>= Width;
        bitCount -= Width;

        const uint32_t shadow = (above << 1) & ~ink & visible;
        above = ink;
        if (ink != 0)
            PaintRow<Width>(row, ink & visible, colour);
        if (shadow != 0)
            DarkenRow<Span>(row, shadow);
        row += line.pageWidth;
    } while (--rowsLeft != 0);
}

// Narrow glyphs fill their 12 rows exactly; a wide glyph's 7 spare bits form a twelfth row,
// drawn like the others (they are zero in the table).
constexpr uint32_t WideBitRows = (glyphs::WideBytes * 8 + glyphs::WideWidth - 1) / glyphs::WideWidth;
static_assert(glyphs::NarrowBytes * 8 == glyphs::NarrowWidth * glyphs::NarrowRows);
static_assert(WideBitRows == 12);

inline void DrawNarrow(const TextLine &line, uint32_t x, const uint8_t *glyph, uint16_t colour)
{
    DrawGlyph<glyphs::NarrowBytes, glyphs::NarrowWidth, glyphs::NarrowRows>(line, x, glyph, colour);
}

inline void DrawWide(const TextLine &line, uint32_t x, const uint8_t *glyph, uint16_t colour)
{
    DrawGlyph<glyphs::WideBytes, glyphs::WideWidth, WideBitRows>(line, x, glyph, colour);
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
        DrawNarrow(LineAt(page, y), x, glyphTable + glyphs::GlyphDataOffset + offset, colour);
}

void DrawWideGlyph(uint16_t *page, uint32_t x, uint32_t y, uint32_t offset, uint16_t colour,
                   const uint8_t *glyphTable)
{
    if (InsideGlyphData(glyphTable, offset, glyphs::WideBytes))
        DrawWide(LineAt(page, y), x, glyphTable + glyphs::GlyphDataOffset + offset, colour);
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
    const TextLine line = LineAt(page, y);
    if (line.roomBelow == 0)
        return; // every cell would lie below the picture
    const int32_t pageWidth = int32_t(line.pageWidth);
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
                DrawWide(line, x, glyphTable + offset, colour);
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
                DrawNarrow(line, x, glyphTable + offset, colour);
            x = uint16_t(x + glyphs::NarrowAdvance);
            break;
        }
        }
    }
}

uint32_t TextFieldLength(const uint8_t *text)
{
    uint32_t bytes = 0;
    while (bytes < layout::TextFieldBytes && text[bytes] != 0)
        ++bytes;
    return bytes;
}

void DrawItemText(uint16_t *page, const uint8_t *item, const uint8_t *glyphTable)
{
    DrawText(page, uint16_t(ReadU16(item + layout::ItemX)), uint16_t(ReadU16(item + layout::ItemY)),
             item + layout::ItemText, uint16_t(ReadU16(item + layout::ItemColor)), glyphTable);
}

void DrawItemTexts(uint16_t *page, const uint8_t *pageEntry, const uint8_t *glyphTable)
{
    const uint32_t itemCount = ReadU16(pageEntry + layout::PageEntryItemCount);
    const uint8_t *item = pageEntry + layout::PageEntryHeaderBytes;
    for (uint32_t i = 0; i < itemCount; ++i, item += layout::ItemRecordBytes)
        DrawItemText(page, item, glyphTable);
}

} // namespace lw
