#pragma once
// The glyph table (resource ZIMO): header, lookups and bit decoding.
// Shared by the host (generator, tests, preview) and the handheld engine, which reads the
// table in place in cartridge ROM: freestanding, only <stdint.h>, byte reads only.

#include <stdint.h>

#include "engine/common/booklayout.h"

namespace lw::glyphs {

// Header fields, from the start of the table.
constexpr uint32_t TableLengthField = 0; // 32-bit little-endian, padding included
constexpr uint32_t FirstSingleField = 4;
constexpr uint32_t LastSingleField = 5; // every byte above it is a lead byte
constexpr uint32_t FirstLeadField = 6;
constexpr uint32_t LastLeadField = 7;
constexpr uint32_t FirstTrailField = 8;
constexpr uint32_t LastTrailField = 9;
constexpr uint32_t GlyphDataOffset = 10; // narrow glyphs first, then the wide ones

// Glyph shapes: bit k of the glyph's bit stream (LSB first) is row k / width, column k % width.
constexpr uint32_t NarrowBytes = 9;
constexpr uint32_t NarrowWidth = 6;
constexpr uint32_t NarrowRows = 12;
constexpr uint32_t WideBytes = 16;
constexpr uint32_t WideWidth = 11;
constexpr uint32_t WideRows = 11; // 121 bits; the 7 spare bits of a twelfth row stay zero

// Pen advances while drawing.
constexpr uint32_t NarrowAdvance = 6;
constexpr uint32_t WideAdvance = 12;
constexpr uint32_t TabAdvance = 24;

// The ranges our table is generated with.
constexpr uint8_t FirstSingle = 0x21;
constexpr uint8_t LastSingle = 0x80;
constexpr uint8_t FirstLead = 0x81;
constexpr uint8_t LastLead = 0xFE;
constexpr uint8_t FirstTrail = 0x40;
constexpr uint8_t LastTrail = 0xFE;
constexpr uint32_t NarrowCount = LastSingle - FirstSingle + 1; // 96
constexpr uint32_t LeadCount = LastLead - FirstLead + 1;       // 126
constexpr uint32_t TrailCount = LastTrail - FirstTrail + 1;    // 191
constexpr uint32_t WideCount = LeadCount * TrailCount;         // 24,066
constexpr uint32_t WideGlyphsOffset = GlyphDataOffset + NarrowBytes * NarrowCount; // 874
constexpr uint32_t UnpaddedLength = WideGlyphsOffset + WideBytes * WideCount;
constexpr uint32_t TableLength = (UnpaddedLength + 3) & ~3u; // 385,932: book data stays aligned
static_assert(TableLength == layout::GlyphTableSize);

inline uint32_t ReadTableLength(const uint8_t *table)
{
    return uint32_t(table[0]) | uint32_t(table[1]) << 8 | uint32_t(table[2]) << 16
           | uint32_t(table[3]) << 24;
}

// The header of a table as read from its bytes; every lookup derives its counts from it.
struct Ranges
{
    uint32_t length;
    uint8_t firstSingle;
    uint8_t lastSingle;
    uint8_t firstLead;
    uint8_t lastLead;
    uint8_t firstTrail;
    uint8_t lastTrail;
};

inline Ranges ReadRanges(const uint8_t *table)
{
    return Ranges{ReadTableLength(table),
                  table[FirstSingleField],
                  table[LastSingleField],
                  table[FirstLeadField],
                  table[LastLeadField],
                  table[FirstTrailField],
                  table[LastTrailField]};
}

// A glyph of `bytes` bytes at table offset `offset` lies wholly inside the table.
inline bool InsideTable(const Ranges &ranges, int32_t offset, uint32_t bytes)
{
    return offset >= int32_t(GlyphDataOffset) && uint32_t(offset) + bytes <= ranges.length;
}

// Table offset of the narrow glyph of single-byte code c, or -1 when c has no slot.
inline int32_t NarrowGlyphOffset(const Ranges &ranges, uint8_t c)
{
    if (c < ranges.firstSingle || c > ranges.lastSingle)
        return -1;
    const int32_t offset = int32_t(GlyphDataOffset) + int32_t(c - ranges.firstSingle) * int32_t(NarrowBytes);
    return InsideTable(ranges, offset, NarrowBytes) ? offset : -1;
}

// Wide glyph index of the code lead, trail (lead-major), or -1 when the lead lies below the first
// lead or the trail outside its range. LastLead is not read: the table's length word bounds it.
inline int32_t WideGlyphIndex(const Ranges &ranges, uint8_t lead, uint8_t trail)
{
    if (lead < ranges.firstLead || trail < ranges.firstTrail || trail > ranges.lastTrail)
        return -1;
    const int32_t trailCount = int32_t(ranges.lastTrail) - int32_t(ranges.firstTrail) + 1;
    return int32_t(lead - ranges.firstLead) * trailCount + int32_t(trail - ranges.firstTrail);
}

// Table offset of the wide glyph of lead, trail, or -1 when it has no slot inside the table.
inline int32_t WideGlyphOffset(const Ranges &ranges, uint8_t lead, uint8_t trail)
{
    const int32_t index = WideGlyphIndex(ranges, lead, trail);
    if (index < 0)
        return -1;
    const int32_t narrowCount = int32_t(ranges.lastSingle) - int32_t(ranges.firstSingle) + 1;
    const int32_t offset = int32_t(GlyphDataOffset) + int32_t(NarrowBytes) * narrowCount
                           + int32_t(WideBytes) * index;
    return InsideTable(ranges, offset, WideBytes) ? offset : -1;
}

// Bit k of a glyph's bit stream, least significant bit of each byte first.
inline bool GlyphBit(const uint8_t *glyph, uint32_t k)
{
    return (glyph[k >> 3] >> (k & 7)) & 1;
}

// Ink at (row, column) of a glyph whose rows are `width` pixels wide.
inline bool GlyphInk(const uint8_t *glyph, uint32_t width, uint32_t row, uint32_t column)
{
    return GlyphBit(glyph, row * width + column);
}

} // namespace lw::glyphs
