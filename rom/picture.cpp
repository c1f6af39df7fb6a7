/*
 * Turns picture files into raster records: a little-endian 16-bit width and height, then one
 * little-endian BGR555 value per pixel, row by row. Convert opens only ordinary files and checks
 * the header size against the limits before decoding. After decoding it checks again, because the
 * decoded size is the one written. ImageToRaster converts to 32-bit RGB, blends any alpha over the
 * fixed background and maps each channel through compile-time tables. ConvertPicture sets no byte
 * limit, while ConvertPictureForRom limits a record to the handheld's page copy; every failure
 * yields the empty record with a status saying why.
 */
#include "rom/picture.h"

#include "engine/common/booklayout.h"
#include "rom/bgr555.h"

#include <QFileInfo>
#include <QImageReader>

#include <array>
#include <limits>
#include <new>

namespace lw {

namespace {

// BGR555 contributions of each 8-bit channel value, so a pixel is three lookups and two ORs.
struct ChannelTables
{
    // Indexed by an 8-bit channel value. Each entry is already shifted into place in the 16-bit
    // word: red in the low five bits, green from bit 5, blue from bit 10.
    std::array<uint16_t, 256> red{};
    std::array<uint16_t, 256> green{};
    std::array<uint16_t, 256> blue{};
};

// Evaluated at compile time, so no table is built at run time.
constexpr ChannelTables MakeChannelTables()
{
    ChannelTables t;
    for (int c = 0; c < 256; ++c) {
        t.red[c] = uint16_t(ScaleChannelTo5(c));
        t.green[c] = uint16_t(ScaleChannelTo5(c) << 5);
        t.blue[c] = uint16_t(ScaleChannelTo5(c) << 10);
    }
    return t;
}

constexpr ChannelTables Channels = MakeChannelTables();

// Channel c with coverage a (0..255) drawn over background channel bg.
inline int Over(int c, int bg, int a)
{
    // Adding 127 before dividing by 255 rounds to nearest: c 200 over bg 240 at a 128 gives (25600
    // + 30480 + 127) / 255 = 220. a 0 gives bg, and a 255 gives c.
    return (c * a + bg * (255 - a) + 127) / 255;
}

inline void PutLe16(uchar *p, uint16_t v)
{
    // Low byte first, whatever the host's byte order.
    p[0] = uchar(v & 0xFF);
    p[1] = uchar(v >> 8);
}

void ConvertOpaqueRow(const QRgb *row, int width, uchar *out)
{
    for (int x = 0; x < width; ++x) {
        const QRgb c = row[x];
        PutLe16(out + 2 * x,
                Channels.red[qRed(c)] | Channels.green[qGreen(c)] | Channels.blue[qBlue(c)]);
    }
}

void ConvertBlendedRow(const QRgb *row, int width, uchar *out)
{
    constexpr int bgR = qRed(PictureBackground);
    constexpr int bgG = qGreen(PictureBackground);
    constexpr int bgB = qBlue(PictureBackground);
    for (int x = 0; x < width; ++x) {
        const QRgb c = row[x];
        const int a = qAlpha(c);
        int r = qRed(c), g = qGreen(c), b = qBlue(c);
        // Format_ARGB32 is not premultiplied, so the channels are the pixel's own colour; fully
        // opaque pixels skip the blend.
        if (a != 255) {
            r = Over(r, bgR, a);
            g = Over(g, bgG, a);
            b = Over(b, bgB, a);
        }
        PutLe16(out + 2 * x, Channels.red[r] | Channels.green[g] | Channels.blue[b]);
    }
}

bool Fits(QSize size, qint64 maxRecordBytes)
{
    // Both limits apply: each side must fit 16 bits, and the whole record must be at most
    // maxRecordBytes.
    return FitsRasterHeader(size) && RasterRecordBytes(size) <= maxRecordBytes;
}

// A reader of the file, or none for anything but an ordinary file (or a link to one).
bool OpenReader(const QString &path, QImageReader &reader)
{
    // A pipe or a device named as a picture is refused before any read is tried.
    if (!QFileInfo(path).isFile())
        return false;
    reader.setFileName(path);
    // With auto-transform off, pixels stay as stored, so the decoded size agrees with the header
    // size.
    reader.setAutoTransform(false);
    return true;
}

PictureRaster Convert(const QString &path, qint64 maxRecordBytes)
{
    PictureRaster result;
    // Every failing return below keeps this empty record.
    result.record = EmptyRaster();
    QImageReader reader;
    if (!OpenReader(path, reader) || !reader.canRead())
        return result; // NotPicture
    // From here on, a recognised file that fails to decode is Unreadable.
    result.status = PictureRaster::Status::Unreadable;
    const QSize header = reader.size();
    // When the header gives a size, an oversized picture is refused before decoding; when it does
    // not, the decoded size decides below.
    if (header.isValid() && !header.isEmpty()) {
        result.size = header;
        if (!Fits(header, maxRecordBytes)) {
            result.status = PictureRaster::Status::TooLarge;
            return result;
        }
    }
    const QImage image = reader.read();
    if (image.isNull())
        return result;
    // Checked again on the decoded size, which can be the only size known.
    result.size = image.size();
    if (!Fits(image.size(), maxRecordBytes)) {
        result.status = PictureRaster::Status::TooLarge;
        return result;
    }
    QByteArray record = ImageToRaster(image);
    // Fits has passed, so a 4-byte record here can only be a failure return of ImageToRaster; the
    // status stays Unreadable.
    if (record.size() == 4)
        return result; // conversion ran out of memory
    result.status = PictureRaster::Status::Converted;
    result.record = std::move(record);
    return result;
}

} // namespace

QByteArray EmptyRaster()
{
    return QByteArray(4, '\0');
}

bool FitsRasterHeader(QSize size)
{
    return size.width() <= MaxPictureSide && size.height() <= MaxPictureSide;
}

qint64 RasterRecordBytes(QSize size)
{
    // A 240 x 160 picture takes RasterHeaderBytes + 76,800 bytes.
    return layout::RasterHeaderBytes + 2 * qint64(size.width()) * size.height();
}

QImage LoadPicture(const QString &path)
{
    QImageReader reader;
    if (!OpenReader(path, reader))
        return QImage();
    return reader.read();
}

QSize MeasurePicture(const QString &path)
{
    QImageReader reader;
    // Anything that will not load measures 1 x 1 rather than empty, so callers always get at least
    // one pixel each way.
    if (!OpenReader(path, reader) || !reader.canRead())
        return QSize(1, 1);
    QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        // Formats without a readable header size are decoded to be measured.
        const QImage image = reader.read();
        size = image.isNull() ? QSize(1, 1) : image.size();
    }
    return size;
}

QByteArray ImageToRaster(const QImage &image)
{
    if (image.isNull() || !FitsRasterHeader(image.size()))
        return EmptyRaster();
    try {
        const bool alpha = image.hasAlphaChannel();
        // Converting to 32 bits makes each scanline an array of QRgb. Images without alpha take
        // the opaque path, with no blending.
        const QImage src =
            image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (src.isNull())
            return EmptyRaster();
        const int w = src.width();
        const int h = src.height();
        // Left uninitialised because every byte is written below: the 4 header bytes, then h rows
        // of 2 * w bytes.
        QByteArray record(4 + 2 * qsizetype(w) * h, Qt::Uninitialized);
        uchar *out = reinterpret_cast<uchar *>(record.data());
        // The 16-bit casts are exact because FitsRasterHeader was checked above.
        PutLe16(out, uint16_t(w));
        PutLe16(out + 2, uint16_t(h));
        out += 4;
        for (int y = 0; y < h; ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(src.constScanLine(y));
            if (alpha)
                ConvertBlendedRow(row, w, out);
            else
                ConvertOpaqueRow(row, w, out);
            out += 2 * qsizetype(w);
        }
        return record;
    } catch (const std::bad_alloc &) {
        return EmptyRaster();
    }
}

QByteArray PictureToRaster(const QString &path)
{
    return ConvertPicture(path).record;
}

PictureRaster ConvertPicture(const QString &path)
{
    // No byte limit: only the 16-bit sides bound the picture.
    return Convert(path, std::numeric_limits<qint64>::max());
}

PictureRaster ConvertPictureForRom(const QString &path)
{
    return Convert(path, layout::PageCopyBytes);
}

} // namespace lw
