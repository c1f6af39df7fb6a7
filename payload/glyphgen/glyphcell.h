#pragma once

#include "payload/glyphgen/bitmapfont.h"

#include <cstdint>
#include <vector>

namespace lw::glyphgen {

// A table cell: `width` x `rows` pixels packed into `bytes` bytes, with the font's baseline
// running under cell row `baselineRow`.
struct CellShape
{
    int width;
    int rows;
    int bytes;
    int baselineRow;
};

// What placing a glyph had to do beyond the font's own position.
enum class CellFit { AsDrawn, Moved, Cut };

// Packs the glyph's ink into a cell, pixel (r, c) at bit k = r * width + c, least significant
// bit first. Ink that the font's position puts outside the cell is moved in when it fits; what
// is wider or taller than the cell loses its rows above and its columns on the right.
std::vector<uint8_t> PackGlyph(const FontGlyph &glyph, const CellShape &cell, CellFit *fit);

} // namespace lw::glyphgen
