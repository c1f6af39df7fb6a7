#pragma once

#include "rom/picture.h"

#include <QDateTime>
#include <QHash>
#include <QString>

namespace lw {

// Page pictures converted for the cartridge, kept while their files stay as they were (same
// size and modification time), so that redrawing a page after an edit decodes nothing.
class RasterCache
{
public:
    // The picture converted as the cartridge builder converts it.
    PictureRaster Raster(const QString &path);

    void Clear() { mEntries.clear(); }

private:
    struct Entry
    {
        qint64 size = -1;
        QDateTime modified;
        PictureRaster raster;
    };
    QHash<QString, Entry> mEntries;
};

} // namespace lw
