/*
 * Draws a page's item texts on the host into a raster record held as little-endian bytes. After
 * checking that the glyph table, every item record and the pixels fit their buffers, it copies the
 * record into aligned halfwords, lets DrawItemTexts draw there as on the handheld, and writes the
 * result back; on false the record is unchanged.
 */
#include "engine/common/pagetexts.h"

#include "engine/common/booklayout.h"
#include "engine/common/glyphtable.h"
#include "engine/common/textdraw.h"

#include <QtEndian>

#include <vector>

namespace lw {

bool DrawPageTexts(QByteArray &rasterRecord, QByteArrayView pageEntry, QByteArrayView glyphTable)
{
    const auto *table = reinterpret_cast<const uint8_t *>(glyphTable.data());
    if (glyphTable.size() < qsizetype(glyphs::GlyphDataOffset)
        || qsizetype(glyphs::ReadTableLength(table)) > glyphTable.size())
        return false;

    const auto *entry = reinterpret_cast<const uint8_t *>(pageEntry.data());
    if (pageEntry.size() < qsizetype(layout::PageEntryHeaderBytes))
        return false;
    const qsizetype itemCount = qFromLittleEndian<quint16>(entry + layout::PageEntryItemCount);
    // Every item record must be present: 3 items need 8 + 3 × 76 = 236 bytes.
    if (pageEntry.size() < qsizetype(layout::PageEntryHeaderBytes)
                               + itemCount * qsizetype(layout::ItemRecordBytes))
        return false;

    if (rasterRecord.size() < qsizetype(layout::RasterHeaderBytes))
        return false;
    const auto *raster = reinterpret_cast<const uchar *>(rasterRecord.constData());
    const qsizetype width = qFromLittleEndian<quint16>(raster);
    const qsizetype height = qFromLittleEndian<quint16>(raster + 2);
    const qsizetype halfwords = 2 + width * height;
    // A 240 × 160 record needs (2 + 38,400) × 2 = 76,804 bytes; bytes beyond that are left
    // untouched.
    if (rasterRecord.size() < halfwords * 2)
        return false;

    // The page copy as the handheld holds it: aligned halfwords.
    std::vector<uint16_t> page(static_cast<size_t>(halfwords));
    qFromLittleEndian<quint16>(raster, halfwords, page.data());
    DrawItemTexts(page.data(), entry, table);
    qToLittleEndian<quint16>(page.data(), halfwords, rasterRecord.data());
    return true;
}

} // namespace lw
