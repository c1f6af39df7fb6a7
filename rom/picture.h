#pragma once

#include "engine/common/booklayout.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace lw {

// Transparent parts of a picture show the window background colour. The platform's own palette
// is not dependable without a desktop (offscreen, CI), so the tool fixes one light grey.
constexpr QRgb PictureBackground = 0xFFF0F0F0;

// Width and height are 16-bit fields of the raster record.
constexpr int MaxPictureSide = int(layout::MaxField16);

// Outcome of converting one picture file, for callers that must tell the failures apart.
struct PictureRaster
{
    enum class Status {
        Converted,   // record holds the picture
        NotPicture,  // missing file or a format no loader recognises
        Unreadable,  // recognised, but the picture data does not decode
        TooLarge,    // a side does not fit the 16-bit header (or, for a cartridge image,
                     // the record would not fit the handheld's page copy)
    };

    Status status = Status::NotPicture;
    QSize size;        // known for Converted and TooLarge, and for Unreadable when the header read
    QByteArray record; // the raster record; the empty record unless Converted
};

// The empty raster record: width 0, height 0, no pixels.
QByteArray EmptyRaster();

// Whether width and height fit the record's 16-bit fields.
bool FitsRasterHeader(QSize size);

// Length of the raster record of a picture of this size: header and pixels.
qint64 RasterRecordBytes(QSize size);

// Loads a picture file with every format the platform reads, pixels as stored (no rotation
// from metadata, so the size agrees with MeasurePicture). Null image on failure. Only ordinary
// files are read: a pipe or a device named as a picture would never end.
QImage LoadPicture(const QString &path);

// Width and height of a picture file, from its header where the format allows.
// Anything that does not load measures 1 x 1.
QSize MeasurePicture(const QString &path);

// Raster record of a loaded picture: u16 width, u16 height, then one BGR555 value per pixel,
// row by row, all little-endian. A null image or a side over MaxPictureSide gives EmptyRaster().
QByteArray ImageToRaster(const QImage &image);

// Raster record of a picture file, the empty record on any failure.
QByteArray PictureToRaster(const QString &path);

// As PictureToRaster, saying why a picture did not convert. Reads the header first, so an
// oversized picture is refused before its pixels are decoded.
PictureRaster ConvertPicture(const QString &path);

// As ConvertPicture, for the cartridge builder: a picture whose record would be larger than
// the handheld's page copy (262,144 bytes) is TooLarge from its header alone. It is never
// decoded, so a huge picture neither takes the memory nor passes for an unreadable one.
PictureRaster ConvertPictureForRom(const QString &path);

} // namespace lw
