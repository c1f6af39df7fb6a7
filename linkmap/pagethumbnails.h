#pragma once

#include "model/book.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace lw {

// The picture a map node shows for a page (any size; the map scales it).
using ThumbnailProvider = std::function<QImage(int page)>;

// The picture of a raster record (BGR555 pixels), as the handheld shows its colours; a null
// image for a record that is empty or too short.
QImage RasterToImage(const QByteArray &record);

// Page pictures as the cartridge builder converts them, scaled to fit `size`. Each distinct
// picture file is converted once; a picture that does not convert shows black, as on the
// handheld.
class RomPictureThumbnails
{
public:
    explicit RomPictureThumbnails(QSize size = QSize(60, 40));

    QImage thumbnail(const QString &path);
    // Pictures changed on disk: convert them again when next asked.
    void clear() { mByPath.clear(); }

private:
    QSize mSize;
    QHash<QString, QImage> mByPath;
};

} // namespace lw
