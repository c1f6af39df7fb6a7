#include "handheld/rastercache.h"

#include <QFileInfo>

namespace lw {

namespace {

// A few pages' worth: a book flipped through page by page keeps its recent pictures.
constexpr qsizetype MaxEntries = 16;

} // namespace

PictureRaster RasterCache::Raster(const QString &path)
{
    const QFileInfo info(path);
    const qint64 size = info.exists() ? info.size() : -1;
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    if (const auto found = mEntries.constFind(path); found != mEntries.cend()
        && found->size == size && found->modified == modified)
        return found->raster;
    if (mEntries.size() >= MaxEntries)
        mEntries.clear();
    Entry entry{size, modified, ConvertPictureForRom(path)};
    mEntries.insert(path, entry);
    return entry.raster;
}

} // namespace lw
