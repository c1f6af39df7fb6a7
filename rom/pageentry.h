#pragma once

#include "model/book.h"
#include "rom/encodings.h"

#include <QStringList>

namespace lw {

// Writes one item record (76 bytes) of a book of pageCount pages and gives its text as the
// text field holds it. A target beyond the book is written as page 0.
QString AppendItemRecord(RomWriter &out, const HoterEntry &item, int32_t pageCount);

// Writes one page entry as the cartridge image holds it: raster offset, music number, item
// count, then every item record. Gives the item texts as the text fields hold them.
QStringList AppendPageEntry(RomWriter &out, const PageEntry &page, int32_t romOffset,
                            int32_t pageCount);

} // namespace lw
