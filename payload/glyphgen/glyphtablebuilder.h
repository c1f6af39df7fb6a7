#pragma once

#include "payload/glyphgen/bitmapfont.h"
#include "payload/glyphgen/gbkcharacters.h"

#include <QByteArray>
#include <QList>

namespace lw::glyphgen {

// What went into a table, for the generator's report.
struct GlyphTableReport
{
    int narrowInk = 0;
    int wideInk = 0;
    QList<uint16_t> missing; // codes with a character that the font has no glyph for
    QList<uint16_t> blank;   // codes whose glyph has no ink
    QList<uint16_t> moved;   // glyphs moved into the cell whole
    QList<uint16_t> cut;     // glyphs larger than the cell
};

// The whole glyph table: header, narrow glyphs 0x21..0x80 from `narrow` (a 6 x 12 font),
// wide glyphs for every (lead, trail) from `wide` (11 x 11 ideographs), zero padding.
QByteArray BuildGlyphTable(const BitmapFont &narrow, const BitmapFont &wide,
                           GbkCharacters &characters, GlyphTableReport *report);

} // namespace lw::glyphgen
