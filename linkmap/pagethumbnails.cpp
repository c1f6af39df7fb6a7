/*
 * Turns raster records from the picture converter into images and keeps one scaled thumbnail per
 * picture path. A failed conversion is stored as a black placeholder, so it is not attempted
 * again.
 */
#include "linkmap/pagethumbnails.h"

#include "rom/picture.h"

#include <QtEndian>

namespace lw {

namespace {

int Channel8(int five)
{
    // Widens 5 bits to 8 by repeating the top bits in the low bits: 31 gives 255, 16 gives 132,
    // and 0 stays 0.
    return five << 3 | five >> 2;
}

} // namespace

QImage RasterToImage(const QByteArray &record)
{
    if (record.size() < 4)
        return QImage();
    const auto *bytes = reinterpret_cast<const uchar *>(record.constData());
    const int width = qFromLittleEndian<quint16>(bytes);
    const int height = qFromLittleEndian<quint16>(bytes + 2);
    // A 4-byte header plus 2 bytes per pixel; qint64 keeps 65535 × 65535 × 2 from overflowing int.
    if (width == 0 || height == 0 || record.size() < 4 + qint64(width) * height * 2)
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    const uchar *pixel = bytes + 4;
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x, pixel += 2) {
            const int v = qFromLittleEndian<quint16>(pixel);
            // Bits 0–4 give red, 5–9 give green and 10–14 give blue; bit 15 is ignored.
            line[x] = qRgb(Channel8(v & 31), Channel8(v >> 5 & 31), Channel8(v >> 10 & 31));
        }
    }
    return image;
}

RomPictureThumbnails::RomPictureThumbnails(QSize size)
    : mSize(size)
{}

QImage RomPictureThumbnails::thumbnail(const QString &path)
{
    if (const auto found = mByPath.constFind(path); found != mByPath.cend())
        return *found;
    QImage image = RasterToImage(ConvertPictureForRom(path).record);
    if (image.isNull()) {
        // The placeholder has the full thumbnail size, so nodes keep the same layout.
        image = QImage(mSize, QImage::Format_RGB32);
        image.fill(Qt::black);
    } else {
        image = image.scaled(mSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    mByPath.insert(path, image);
    return image;
}

} // namespace lw
