#include "payload/glyphgen/glyphcell.h"

#include <algorithm>
#include <climits>

namespace lw::glyphgen {

namespace {

// Shift that brings the ink span first..last into 0..size-1. A longer span is shifted so that
// its first edge (keepFirst) or its last edge lies on the cell's edge, and loses the rest.
int ShiftInto(int first, int last, int size, bool keepFirst)
{
    if (last - first + 1 <= size) {
        if (first < 0)
            return -first;
        if (last > size - 1)
            return size - 1 - last;
        return 0;
    }
    if (keepFirst)
        return first < 0 ? -first : 0;
    return last > size - 1 ? size - 1 - last : 0;
}

} // namespace

std::vector<uint8_t> PackGlyph(const FontGlyph &glyph, const CellShape &cell, CellFit *fit)
{
    std::vector<uint8_t> bytes(size_t(cell.bytes), 0);
    *fit = CellFit::AsDrawn;

    // The font's own position: the glyph's top row lies `top` rows above the baseline.
    const int rowBase = cell.baselineRow + 1 - glyph.top;
    const int columnBase = glyph.left;
    int firstRow = INT_MAX, lastRow = INT_MIN, firstColumn = INT_MAX, lastColumn = INT_MIN;
    for (int r = 0; r < glyph.rows; ++r) {
        for (int c = 0; c < glyph.width; ++c) {
            if (!glyph.inkAt(r, c))
                continue;
            firstRow = std::min(firstRow, rowBase + r);
            lastRow = std::max(lastRow, rowBase + r);
            firstColumn = std::min(firstColumn, columnBase + c);
            lastColumn = std::max(lastColumn, columnBase + c);
        }
    }
    if (firstRow == INT_MAX)
        return bytes;

    const int dy = ShiftInto(firstRow, lastRow, cell.rows, false);
    const int dx = ShiftInto(firstColumn, lastColumn, cell.width, true);
    if (dx != 0 || dy != 0)
        *fit = CellFit::Moved;
    for (int r = 0; r < glyph.rows; ++r) {
        for (int c = 0; c < glyph.width; ++c) {
            if (!glyph.inkAt(r, c))
                continue;
            const int row = rowBase + r + dy;
            const int column = columnBase + c + dx;
            if (row < 0 || row >= cell.rows || column < 0 || column >= cell.width) {
                *fit = CellFit::Cut;
                continue;
            }
            const int k = row * cell.width + column;
            bytes[size_t(k >> 3)] |= uint8_t(1u << (k & 7));
        }
    }
    return bytes;
}

} // namespace lw::glyphgen
