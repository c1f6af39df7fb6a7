#pragma once

#include "model/book.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace lw {

class RasterCache;

// One page as the cartridge image would hold it: its page entry (raster offset 0) directly
// followed by its raster record, so that the engine's own page logic can read it as a piece of
// cartridge at 0x08000000.
struct HandheldPage
{
    QByteArray data;
    qsizetype entryBytes = 0;
    // For each item record, the position of its item in the page (items the build would refuse
    // are left out); and the records whose text the text field shortens.
    QList<int> itemOfRecord;
    QList<int> shortenedRecords;
    // Why the build would refuse this page as it stands (empty when it would not). The page is
    // still shown: a picture that does not convert shows black, an item a field cannot take is
    // left out.
    QString problem;
};

// Encodes the page with the cartridge builder's own writers, its picture converted as the
// builder converts it (through `cache` when given, so an unchanged file is decoded once).
HandheldPage EncodeHandheldPage(const PageEntry &page, RasterCache *cache = nullptr);

// The same, from a raster record already at hand.
HandheldPage EncodeHandheldPage(const PageEntry &page, const QByteArray &rasterRecord);

} // namespace lw
