#pragma once
// Host side of text drawing: the item texts of one page drawn onto a raster record exactly as
// the handheld draws them into its page copy, for tests that compare whole pages with it; the
// engine itself draws each item with DrawItemText into its page copy.

#include <QByteArray>
#include <QByteArrayView>

namespace lw {

// rasterRecord: 16-bit width, 16-bit height, pixels (little-endian, as in the cartridge).
// pageEntry: a page entry as the cartridge holds it (8-byte header, then the item records).
// glyphTable: the ZIMO bytes.
// Returns false, leaving the raster unchanged, when any of the three is shorter than its own
// header says.
bool DrawPageTexts(QByteArray &rasterRecord, QByteArrayView pageEntry, QByteArrayView glyphTable);

} // namespace lw
