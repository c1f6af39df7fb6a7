/*
 * Turns one editor page into the bytes the cartridge would hold for it, so the handheld view can
 * run the engine's page logic on them. The first overload gets the picture's raster, through the
 * cache or converted directly, and passes it to the second. The second writes the page entry with
 * the builder's writer and appends the raster record. When the whole entry cannot be written, it
 * builds an entry by hand from the items that encode on their own, and it keeps the builder's
 * error.
 */
#include "handheld/handheldpage.h"

#include "engine/common/booklayout.h"
#include "handheld/rastercache.h"
#include "rom/encodings.h"
#include "rom/pageentry.h"
#include "rom/picture.h"

#include <limits>

namespace lw {

HandheldPage EncodeHandheldPage(const PageEntry &page, RasterCache *cache)
{
    const PictureRaster raster = cache ? cache->Raster(page.ImagePath)
                                       : ConvertPictureForRom(page.ImagePath);
    const bool converted = raster.status == PictureRaster::Status::Converted;
    // Only a converted raster is used; any other status gets EmptyRaster, so the page shows black.
    HandheldPage result = EncodeHandheldPage(page, converted ? raster.record : EmptyRaster());
    // A picture that is too large is reported only when the entry raised no problem, so the
    // builder's own error comes first.
    if (raster.status == PictureRaster::Status::TooLarge && result.problem.isEmpty())
        result.problem = QStringLiteral("the picture is too large for the handheld");
    return result;
}

namespace {

// One page on its own: no target is followed here, so each is written as given.
constexpr int32_t AnyPageCount = std::numeric_limits<int32_t>::max();

} // namespace

HandheldPage EncodeHandheldPage(const PageEntry &page, const QByteArray &rasterRecord)
{
    HandheldPage result;
    RomWriter out(result.data);
    const QStringList texts = AppendPageEntry(out, page, 0, AnyPageCount);
    if (!out.failed()) {
        for (int i = 0; i < page.Hoters.size(); ++i) {
            result.itemOfRecord.append(i);
            // `texts` holds the text each item was actually written with, so a difference means
            // the text field cut it.
            if (texts[i] != page.Hoters[i].Text)
                result.shortenedRecords.append(i);
        }
    } else {
        // The build would stop here; show what can be written, item by item.
        result.problem = out.error();
        result.data.clear();
        QByteArray items;
        for (int i = 0; i < page.Hoters.size(); ++i) {
            QByteArray record;
            RomWriter itemOut(record);
            const QString text = AppendItemRecord(itemOut, page.Hoters[i], AnyPageCount);
            if (itemOut.failed())
                continue;
            if (text != page.Hoters[i].Text)
                result.shortenedRecords.append(result.itemOfRecord.size());
            result.itemOfRecord.append(i);
            items += record;
        }
        // The fallback header is a zero word, music number 0 and the count of kept records, with
        // the kept records right behind it.
        RomWriter header(result.data);
        (void)header.Append32(0);
        (void)header.AppendMusicNumber(0);
        (void)header.Append16(result.itemOfRecord.size());
        result.data += items;
    }
    // entryBytes marks where the raster record begins; HandheldScreen::Load puts the raster base
    // there.
    result.entryBytes = result.data.size();
    // A record shorter than the raster header cannot be read as a raster, so EmptyRaster takes its
    // place.
    result.data += rasterRecord.size() >= qsizetype(layout::RasterHeaderBytes) ? rasterRecord
                                                                                 : EmptyRaster();
    return result;
}

} // namespace lw
