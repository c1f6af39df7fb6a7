/*
 * Predicts the image's byte count without building it: resources and two counts, each real logo,
 * each page with its item records, and one raster per distinct picture path.
 */
#include "rom/imagesize.h"

#include "engine/common/booklayout.h"
#include "rom/romproblems.h"

#include <QSet>

namespace lw {

qint64 CartridgeImageBytes(const Book &book, const BookPictures &pictures,
                           qsizetype resourceBytes)
{
    qint64 bytes = resourceBytes + 2 + 2; // logo count, page count
    for (const LogoPicture &logo : pictures.logos) {
        if (IsLogoPicture(logo))
            bytes += layout::LogoBytes;
    }
    QSet<QString> counted;
    for (const PageEntry &page : book.Pages) {
        bytes += layout::PageEntryHeaderBytes + qint64(layout::ItemRecordBytes) * page.Hoters.size();
        // Pages sharing a picture path share one raster, so only the first page adds its size.
        if (counted.contains(page.ImagePath))
            continue;
        counted.insert(page.ImagePath);
        const auto raster = pictures.byPath.constFind(page.ImagePath);
        const bool converted = raster != pictures.byPath.cend()
                               && raster->status == PictureRaster::Status::Converted;
        // A picture that was not converted adds only a raster header.
        bytes += converted ? raster->record.size() : qint64(layout::RasterHeaderBytes);
    }
    return bytes;
}

} // namespace lw
