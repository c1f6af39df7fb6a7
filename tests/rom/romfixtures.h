#pragma once
// Stand-ins for the resources and the pictures of a build, so that the layout of the book data
// can be checked byte for byte without the real engine or picture files.

#include "engine/common/booklayout.h"
#include "rom/makerom.h"
#include "tests/support/pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QMutex>

#include <gtest/gtest.h>

#include <initializer_list>

namespace lw::test {

inline QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// An engine image of the right length and a glyph table whose first word is its length.
inline RomSources FakeSources(const QStringList &logoPaths = {})
{
    RomSources sources;
    sources.engineImage = QByteArray(layout::EngineImageSize, '\x5A');
    sources.glyphTable = QByteArray(layout::GlyphTableSize, '\0');
    for (int i = 0; i < 4; ++i)
        sources.glyphTable[i] = char(layout::GlyphTableSize >> (8 * i));
    sources.logoPaths = logoPaths;
    return sources;
}

// Two pixels, red then blue; its record is RedBlueRecord().
inline QImage RedBluePicture()
{
    QImage image = SolidPicture(2, 1, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 0, 255));
    return image;
}

inline QByteArray RedBlueRecord()
{
    return Bytes({0x02, 0x00, 0x01, 0x00, 0x1F, 0x00, 0x00, 0x7C});
}

inline PictureRaster RasterOf(const QImage &image)
{
    return PictureRaster{PictureRaster::Status::Converted, image.size(), ImageToRaster(image)};
}

inline PictureRaster SolidRaster(int w, int h, QRgb colour)
{
    return RasterOf(SolidPicture(w, h, colour));
}

inline QByteArray PngOf(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return png;
}

// A PNG file of a few rows whose header claims the given height: recognised and measured, never
// decodable whole. Shows what happens to pictures far too large to decode.
inline QByteArray PngClaiming(int width, int height)
{
    QByteArray png = PngOf(SolidPicture(width, 2, qRgb(9, 9, 9)));
    // IHDR follows the 8-byte signature: length, type, width, height, five bytes, then its CRC.
    const auto putBe32 = [&png](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = char(v >> (24 - 8 * i));
    };
    putBe32(20, uint32_t(height));
    uint32_t crc = 0xFFFFFFFF;
    for (char b : QByteArrayView(png).sliced(12, 17)) {
        crc ^= uchar(b);
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    putBe32(29, ~crc);
    return png;
}

// Pictures by path; any other path is not a picture. Counts the conversions of each path.
class FakePictures
{
public:
    void Add(const QString &path, const PictureRaster &raster) { mPictures.insert(path, raster); }

    PictureConverter Converter()
    {
        return [this](const QString &path) {
            QMutexLocker lock(&mMutex);
            ++mCalls[path];
            return mPictures.value(path, PictureRaster{PictureRaster::Status::NotPicture, {},
                                                       EmptyRaster()});
        };
    }
    int Calls(const QString &path) const { return mCalls.value(path); }

private:
    QHash<QString, PictureRaster> mPictures;
    QHash<QString, int> mCalls;
    QMutex mMutex;
};

} // namespace lw::test
