/*
 * Checks that picture files become raster records: a 4-byte header of little-endian 16-bit width
 * and height, then one little-endian BGR555 value per pixel, row by row. Each test writes a file
 * into the fixture's temporary folder and passes its path to PictureToRaster, ConvertPicture,
 * ConvertPictureForRom, MeasurePicture or LoadPicture. The result is compared with records written
 * by hand, made by ImageToRaster or computed with Bgr555. GifOf makes GIF files because Qt cannot
 * write them. Failures are checked two ways: as the empty record of four zero bytes, and as a
 * status that tells missing, undecodable and oversized pictures apart.
 */
#include "rom/bgr555.h"
#include "rom/picture.h"
#include "romfixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <sys/stat.h>

namespace lw {
namespace {

using test::Bytes;
using test::PngOf;
using test::SolidPicture;

// Qt reads GIF but does not write it: a tiny GIF writer for pictures of at most 8 colours.
// The LZW stream sends a clear code every few pixels so its codes stay 4 bits wide.
QByteArray GifOf(const QImage &image)
{
    // Collects the distinct colours in the order they are first met; each pixel's code later is
    // its index in this list.
    QList<QRgb> palette;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!palette.contains(image.pixel(x, y)))
                palette.append(image.pixel(x, y));
    EXPECT_LE(palette.size(), 8);
    // Pads with black to exactly 8 entries, the table size the screen descriptor below declares.
    palette.resize(8, qRgb(0, 0, 0));

    // GIF stores 16-bit numbers low byte first.
    auto le16 = [](QByteArray &b, int v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    QByteArray gif("GIF89a");
    le16(gif, image.width());
    le16(gif, image.height());
    // 0xA2 sets the global-table flag and a size field of 2, meaning 2^(2+1) = 8 entries; the two
    // zeros are the background index and the aspect ratio.
    gif.append(char(0xA2)).append('\0').append('\0'); // global table of 8 colours
    for (QRgb c : palette)
        gif.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    // 0x2C starts the image descriptor: left and top at 0, then the full width and height.
    gif.append(char(0x2C));
    le16(gif, 0);
    le16(gif, 0);
    le16(gif, image.width());
    le16(gif, image.height());
    // With minimum code size 3, the clear code is 8, end of information is 9, and codes start 4
    // bits wide.
    gif.append('\0').append(char(3)); // no local table; LZW minimum code size 3

    QByteArray data;
    uint32_t bits = 0;
    int count = 0;
    // Packs each code into 4 bits, low bits first, and moves every completed byte into data; count
    // holds the bits still waiting.
    auto put = [&](int code) {
        bits |= uint32_t(code) << count;
        count += 4;
        while (count >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    int sinceClear = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // After a clear, the decoder adds one table entry for each code from the second on.
            // Four pixel codes add entries 10 to 12, so the next free code stays below 16 and
            // never needs 5 bits.
            if (sinceClear % 4 == 0)
                put(8); // clear
            put(int(palette.indexOf(image.pixel(x, y))));
            ++sinceClear;
        }
    }
    put(9); // end of information
    // Flushes the last half byte, if any.
    if (count > 0)
        data.append(char(bits & 0xFF));
    // Image data goes out in sub-blocks of at most 255 bytes, each led by its length.
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const QByteArray block = data.mid(i, 255);
        gif.append(char(block.size())).append(block);
    }
    // A zero-length block ends the image data, and 0x3B ends the file.
    gif.append('\0').append(char(0x3B));
    return gif;
}

class PictureFiles : public ::testing::Test
{
protected:
    // Writes the picture with Qt into the temporary folder; a null format lets the suffix choose
    // it.
    QString Save(const QImage &image, const QString &name, const char *format = nullptr)
    {
        return test::SavePicture(image, mDir.filePath(name), format);
    }
    // Writes raw bytes under a picture-like name, for files Qt cannot make or that must not be
    // valid pictures.
    QString WriteText(const QString &name, const QByteArray &content)
    {
        const QString path = mDir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    // Every file the tests write lives here and is removed with the fixture.
    QTemporaryDir mDir;
};

// The worked conversions: one picture each, the record it must give.
struct ConversionCase
{
    // Serves both as the file name and as the test name.
    const char *name;
    QImage image;
    QByteArray record;
};

class ConversionCases : public PictureFiles, public ::testing::WithParamInterface<ConversionCase>
{};

TEST_P(ConversionCases, PngGivesRecord)
{
    const ConversionCase &c = GetParam();
    const QString path = Save(c.image, QString::fromLatin1(c.name) + ".png");
    // Hex strings make a mismatch readable byte by byte.
    EXPECT_EQ(PictureToRaster(path).toHex(' '), c.record.toHex(' '));
}

// Needs ARGB32 so the alpha values survive; SolidPicture's default RGB32 would drop them.
QImage TransparentPair()
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));     // fully transparent: the background
    image.setPixel(1, 0, qRgba(255, 0, 0, 128)); // half red over the background
    return image;
}

// Records read as width and height, low byte first, then pixels. White is 0x7FFF, and 8, 16, 24
// become 1, 2, 3, packed as 1 | 2 << 5 | 3 << 10 = 0x0C41.
INSTANTIATE_TEST_SUITE_P(
    Picture, ConversionCases,
    ::testing::Values(
        ConversionCase{"white", SolidPicture(1, 1, qRgb(255, 255, 255)),
                       Bytes({0x01, 0x00, 0x01, 0x00, 0xFF, 0x7F})},
        ConversionCase{"redblue", test::RedBluePicture(), test::RedBlueRecord()},
        ConversionCase{"rounding", SolidPicture(1, 1, qRgb(8, 16, 24)),
                       Bytes({0x01, 0x00, 0x01, 0x00, 0x41, 0x0C})},
        ConversionCase{"transparent", TransparentPair(),
                       Bytes({0x02, 0x00, 0x01, 0x00,
                              // (240,240,240) -> 29,29,29 = 0x77BD
                              0xBD, 0x77,
                              // r = (255*128 + 240*127 + 127) / 255 = 248 -> 30; g = b = 120 -> 15
                              0xFE, 0x3D})}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PictureFiles, EveryChannelValueRoundsAsTheColourConversion)
{
    // One row per channel, each running that channel from 0 to 255 with the other two at 0.
    QImage ramp(256, 3, QImage::Format_RGB32);
    for (int c = 0; c < 256; ++c) {
        ramp.setPixel(c, 0, qRgb(c, 0, 0));
        ramp.setPixel(c, 1, qRgb(0, c, 0));
        ramp.setPixel(c, 2, qRgb(0, 0, c));
    }
    // BMP keeps every value exactly, so any difference comes from the conversion itself.
    const QByteArray record = PictureToRaster(Save(ramp, "ramp.bmp"));
    // 4 header bytes plus 2 bytes for each of the 256 x 3 pixels: 1540.
    ASSERT_EQ(record.size(), 4 + 2 * 256 * 3);
    const auto *px = reinterpret_cast<const uchar *>(record.constData()) + 4;
    for (int y = 0; y < 3; ++y) {
        for (int c = 0; c < 256; ++c) {
            const int i = y * 256 + c;
            // Reassembles the pixel from its low and high byte.
            const int value = px[2 * i] | px[2 * i + 1] << 8;
            const uint16_t want = Bgr555(y == 0 ? c : 0, y == 1 ? c : 0, y == 2 ? c : 0);
            ASSERT_EQ(value, want) << "row " << y << " value " << c;
        }
    }
}

TEST_F(PictureFiles, FormatsQtReadsGiveTheSameRecord)
{
    // Exact colours survive BMP, PNG and GIF; JPEG is lossy, so it gets white only.
    QImage picture(3, 2, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                            qRgb(8, 16, 24), qRgb(255, 255, 255), qRgb(0, 0, 0)};
    for (int i = 0; i < 6; ++i)
        picture.setPixel(i % 3, i / 3, colours[i]);
    // The in-memory conversion is the reference each file format must match; 6 pixels give 12
    // bytes after the header.
    const QByteArray want = ImageToRaster(picture);
    ASSERT_EQ(want.size(), 4 + 12);
    EXPECT_EQ(PictureToRaster(Save(picture, "p.bmp")), want);
    EXPECT_EQ(PictureToRaster(Save(picture, "p.png")), want);
    // Qt writes no GIF, so GifOf makes the file; the 6 colours fit its 8-entry table.
    EXPECT_EQ(PictureToRaster(WriteText("p.gif", GifOf(picture))), want);

    // An 8 x 8 white square: 64 pixels, each expected as 0x7FFF.
    const QByteArray jpeg = PictureToRaster(Save(SolidPicture(8, 8, qRgb(255, 255, 255)), "w.jpg"));
    ASSERT_EQ(jpeg.size(), 4 + 2 * 64);
    for (int i = 4; i < jpeg.size(); i += 2)
        ASSERT_EQ(jpeg.mid(i, 2), Bytes({0xFF, 0x7F})) << i;
}

TEST_F(PictureFiles, FullScreenPictureRecordSize)
{
    const QString path = Save(SolidPicture(240, 160, qRgb(1, 2, 3)), "screen.png");
    const QByteArray record = PictureToRaster(path);
    // 4 + 240 * 160 * 2 = 76804.
    EXPECT_EQ(record.size(), 76804);
    // 240 and 160 as little-endian 16-bit numbers.
    EXPECT_EQ(record.left(4), Bytes({0xF0, 0x00, 0xA0, 0x00}));
}

TEST_F(PictureFiles, WhatDoesNotConvertGivesEmptyRecord)
{
    // Width 0, height 0 and no pixels.
    const QByteArray empty = Bytes({0, 0, 0, 0});
    EXPECT_EQ(EmptyRaster(), empty);
    // A text file with a picture suffix is not taken for a picture.
    EXPECT_EQ(PictureToRaster(WriteText("notes.bmp", "C:\\pictures\\page1.bmp")), empty);
    EXPECT_EQ(PictureToRaster(mDir.filePath("missing.png")), empty);
    EXPECT_EQ(PictureToRaster(QString()), empty);
    // A null image converts to the same empty record as a file that fails.
    EXPECT_EQ(ImageToRaster(QImage()), empty);

    // A PNG cut short after its header: recognised, not decodable.
    QByteArray png;
    {
        QFile f(Save(SolidPicture(64, 64, qRgb(9, 9, 9)), "whole.png"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        png = f.readAll();
    }
    // 40 bytes keep the 8-byte signature and the whole 25-byte IHDR chunk, so the size is readable
    // but no pixel data is.
    const QString cut = WriteText("cut.png", png.left(40));
    EXPECT_EQ(PictureToRaster(cut), empty);
    // Unreadable rather than NotPicture: the file is recognised as a picture.
    EXPECT_EQ(ConvertPicture(cut).status, PictureRaster::Status::Unreadable);
}

TEST_F(PictureFiles, SideBeyondSixteenBitsIsRefused)
{
    // One column past the limit, which must be refused.
    const QString wide = Save(SolidPicture(MaxPictureSide + 1, 1, qRgb(0, 0, 0)), "wide.png");
    const PictureRaster result = ConvertPicture(wide);
    EXPECT_EQ(result.status, PictureRaster::Status::TooLarge);
    // A refused picture still reports its size.
    EXPECT_EQ(result.size, QSize(MaxPictureSide + 1, 1));
    EXPECT_EQ(result.record, EmptyRaster());

    const QString widest = Save(SolidPicture(MaxPictureSide, 1, qRgb(255, 255, 255)), "widest.png");
    const PictureRaster fits = ConvertPicture(widest);
    EXPECT_EQ(fits.status, PictureRaster::Status::Converted);
    EXPECT_EQ(fits.record.size(), 4 + 2 * MaxPictureSide);
    // The widest accepted picture writes 0xFFFF, the largest 16-bit value, as its width.
    EXPECT_EQ(fits.record.left(4), Bytes({0xFF, 0xFF, 0x01, 0x00}));
}

TEST_F(PictureFiles, ConvertSaysWhyAPictureFailed)
{
    // A missing file and a file of text both report NotPicture.
    EXPECT_EQ(ConvertPicture(mDir.filePath("missing.png")).status,
              PictureRaster::Status::NotPicture);
    EXPECT_EQ(ConvertPicture(WriteText("readme.txt", "hello")).status,
              PictureRaster::Status::NotPicture);
    const PictureRaster ok = ConvertPicture(Save(SolidPicture(3, 2, qRgb(1, 1, 1)), "ok.bmp"));
    EXPECT_EQ(ok.status, PictureRaster::Status::Converted);
    EXPECT_EQ(ok.size, QSize(3, 2));
}

// What the cartridge builder gets from its converter: the picture, or why not, without ever
// decoding one the handheld could not hold.
struct RomConversionCase
{
    const char *name;
    // Builds the file's bytes when the case runs.
    std::function<QByteArray()> file;
    PictureRaster::Status generalStatus; // ConvertPicture
    PictureRaster::Status romStatus;     // ConvertPictureForRom
    // The size the ROM conversion reports, whether it refuses or not.
    QSize size;
};

class RomConversion : public PictureFiles, public ::testing::WithParamInterface<RomConversionCase>
{};

TEST_P(RomConversion, RefusesFromTheHeader)
{
    const RomConversionCase &c = GetParam();
    // Each case is written under a .png name whatever its content.
    const QString path = WriteText(QString::fromLatin1(c.name) + ".png", c.file());
    const PictureRaster general = ConvertPicture(path);
    const PictureRaster rom = ConvertPictureForRom(path);
    EXPECT_EQ(general.status, c.generalStatus);
    EXPECT_EQ(rom.status, c.romStatus);
    EXPECT_EQ(rom.size, c.size);
    // A refused picture yields the empty record; an accepted one yields exactly the bytes of the
    // general conversion.
    if (rom.status != PictureRaster::Status::Converted)
        EXPECT_EQ(rom.record, EmptyRaster());
    else
        EXPECT_EQ(rom.record, general.record);
}

using S = PictureRaster::Status;
// One row more gives 362 x 363 = 131,406 pixels and a record of 262,816 bytes: past the ROM limit,
// yet ConvertPicture still converts it. The huge header defeats the general decoder, which reports
// Unreadable, while the ROM path refuses it as TooLarge. A side of 70000 does not fit the 16-bit
// width field, so both refuse.
INSTANTIATE_TEST_SUITE_P(
    Picture, RomConversion,
    ::testing::Values(
        // 362 x 362 = 131,044 pixels: the record of 262,092 bytes fits the page copy.
        RomConversionCase{"largestSquare", [] { return PngOf(SolidPicture(362, 362, 0)); },
                          S::Converted, S::Converted, QSize(362, 362)},
        RomConversionCase{"oneRowTooMany", [] { return PngOf(SolidPicture(362, 363, 0)); },
                          S::Converted, S::TooLarge, QSize(362, 363)},
        // 900 million pixels: far beyond what may be decoded, known from the header alone.
        RomConversionCase{"huge", [] { return test::PngClaiming(30000, 30000); }, S::Unreadable,
                          S::TooLarge, QSize(30000, 30000)},
        RomConversionCase{"sideBeyondSixteenBits", [] { return test::PngClaiming(70000, 1); },
                          S::TooLarge, S::TooLarge, QSize(70000, 1)}),
    [](const auto &info) { return std::string(info.param.name); });

// A pipe, a device or a folder named as a picture is no picture, and reading it never waits.
TEST_F(PictureFiles, OnlyOrdinaryFilesAreRead)
{
    const QString pipe = mDir.filePath("pipe.png");
    // Opening a FIFO for reading blocks until a writer appears, so a converter that opened it
    // would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = mDir.filePath("zero.png");
    // A link to an endless device, whose reading would never reach an end.
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    const QString folder = mDir.filePath("folder.png");
    ASSERT_TRUE(QDir(mDir.path()).mkdir("folder.png"));
    // Each one must fail as NotPicture, measure as 1 x 1 and load as a null image.
    for (const QString &path : {pipe, device, folder}) {
        EXPECT_EQ(ConvertPicture(path).status, PictureRaster::Status::NotPicture)
            << path.toStdString();
        EXPECT_EQ(MeasurePicture(path), QSize(1, 1)) << path.toStdString();
        EXPECT_TRUE(LoadPicture(path).isNull()) << path.toStdString();
    }
    // A link to a picture is read as the picture.
    const QString linked = mDir.filePath("linked.png");
    // The link is followed, so the size is that of the target.
    ASSERT_TRUE(QFile::link(Save(SolidPicture(3, 2, 0), "target.png"), linked));
    EXPECT_EQ(MeasurePicture(linked), QSize(3, 2));
}

TEST_F(PictureFiles, MeasureGivesSizeOrOneByOne)
{
    const QImage small = SolidPicture(7, 5, qRgb(0, 0, 0));
    EXPECT_EQ(MeasurePicture(Save(SolidPicture(240, 160, qRgb(0, 0, 0)), "m.png")),
              QSize(240, 160));
    // JPEG and GIF are measured as well; GifOf makes the GIF.
    EXPECT_EQ(MeasurePicture(Save(small, "m.jpg")), QSize(7, 5));
    EXPECT_EQ(MeasurePicture(WriteText("m.gif", GifOf(small))), QSize(7, 5));
    // A missing file and a text file both fall back to 1 x 1.
    EXPECT_EQ(MeasurePicture(mDir.filePath("missing.bmp")), QSize(1, 1));
    EXPECT_EQ(MeasurePicture(WriteText("fake.png", "not a picture")), QSize(1, 1));
}

} // namespace
} // namespace lw
