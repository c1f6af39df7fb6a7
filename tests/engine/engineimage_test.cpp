// The engine image MAIN as built: its size, cartridge header, the order of its parts, the pointer
// palette and images against their drawings, and the built-in pictures against their sources.

#include "engine/common/booklayout.h"
#include "engine/logic/pointersprite.h"
#include "engine_symbols.h"
#include "platform/resources.h"
#include "rom/picture.h"
#include "tests/engine/bookfixture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace lw::test {
namespace {

namespace sym = engine_symbols;

// Turns a cartridge address into an index into the image by subtracting the cartridge base; an
// address below the base wraps around as unsigned and fails any later range check.
uint32_t Offset(uint32_t address)
{
    return address - layout::CartridgeBase;
}

// Reads two bytes as a little-endian value: bytes 0x34, 0x12 at at and at + 1 give 0x1234.
uint16_t Le16(const std::vector<uint8_t> &b, uint32_t at)
{
    return uint16_t(b[at] | b[at + 1] << 8);
}

// Builds the 32-bit value from two little-endian halves, low half first, so bytes 2E 00 00 EA read
// as 0xEA00002E.
uint32_t Le32(const std::vector<uint8_t> &b, uint32_t at)
{
    return Le16(b, at) | uint32_t(Le16(b, at + 2)) << 16;
}

// Each test gets its own fresh copy of the built image, so a test may index it freely without
// affecting another.
class EngineImage : public ::testing::Test
{
protected:
    std::vector<uint8_t> main = MainImage();
};

TEST_F(EngineImage, IsExactlyTheFixedSize)
{
    // The image has one fixed size, checked again against the payload and the tool's output below.
    EXPECT_EQ(main.size(), 173328u);
    // The glyph table must begin on the byte right after the image, leaving no gap between them.
    EXPECT_EQ(layout::CartridgeBase + main.size(), layout::GlyphTableAddress);
}

TEST_F(EngineImage, HeaderIsFilledAsTheCartridgeFormatRequires)
{
    EXPECT_EQ(Le32(main, 0), 0xEA00002Eu) << "branch to the start code at 0xC0";
    // The logo bitmap, all 156 bytes: its CRC-16 (reflected 0x8005, start 0xFFFF) is the 0xCF56
    // that the published formats give for it.
    uint16_t crc = 0xFFFF;
    for (uint32_t i = 0x04; i < 0xA0; ++i) {
        crc ^= main[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? uint16_t(crc >> 1 ^ 0xA001) : uint16_t(crc >> 1);
    }
    EXPECT_EQ(crc, 0xCF56);
    // Checking the first and last logo bytes as well pins the 156-byte range itself, not just its
    // checksum.
    EXPECT_EQ(main[0x04], 0x24);
    EXPECT_EQ(main[0x9F], 0x07);
    for (uint32_t i = 0xA0; i < 0xB0; ++i)
        EXPECT_EQ(main[i], 0) << "title and game code are blank, offset " << i;
    EXPECT_EQ(main[0xB0], '0');
    EXPECT_EQ(main[0xB1], '1');
    EXPECT_EQ(main[0xB2], 0x96);
    for (uint32_t i = 0xB3; i <= 0xBC; ++i)
        EXPECT_EQ(main[i], 0) << "offset " << i;
    EXPECT_EQ(main[0xBD], 0xF0);
    unsigned sum = 0;
    for (uint32_t i = 0xA0; i <= 0xBD; ++i)
        sum += main[i];
    // Only 0xB0, 0xB1, 0xB2 and 0xBD are non-zero in this range: 0x30 + 0x31 + 0x96 + 0xF0 =
    // 0x1E7, and 0x1E7 + 0x19 = 0x200, which is 0 mod 256.
    EXPECT_EQ((sum + 0x19) % 256, 0u) << "the complement check balances the header";
    EXPECT_EQ(main[0xBE], 0);
    EXPECT_EQ(main[0xBF], 0);
}

TEST_F(EngineImage, PartsFollowInOrder)
{
    // Start code right behind the header (ARM: msr/mov), engine code, palette, images, pictures,
    // tables, all before the end of the image.
    EXPECT_EQ(Le32(main, 0xC0), 0xE3A000DFu) << "start code: mov r0, #0xDF (system mode)";
    EXPECT_LT(0xC0u, Offset(sym::FrameStep));
    EXPECT_LT(Offset(sym::ShowPage), Offset(sym::PointerPalette));
    // The palette takes 512 bytes, 256 entries of two bytes each, and the pointer images follow it
    // directly.
    EXPECT_EQ(sym::PointerImages, sym::PointerPalette + 512);
    // Two pointer images of 512 bytes each (eight tiles of 64 bytes), arrow then hand.
    EXPECT_EQ(sym::BuiltinPicture1, sym::PointerImages + 1024);
    // Each picture is an 8-byte header holding width and height, then 240 × 160 pixels of two
    // bytes, 76,800 bytes.
    EXPECT_EQ(sym::BuiltinPicture2, sym::BuiltinPicture1 + 8 + 76800);
    EXPECT_LE(sym::BuiltinPicture2 + 8 + 76800, sym::RomEnd);
    EXPECT_LE(Offset(sym::RomEnd), main.size());
    // Everything from RomEnd to the fixed size must be zero; the first stray byte stops the test.
    for (uint32_t i = Offset(sym::RomEnd); i < main.size(); ++i)
        ASSERT_EQ(main[i], 0) << "padding at offset " << i;
}

TEST_F(EngineImage, PointerPaletteHasBlueOutlineAndYellowFill)
{
    const uint32_t at = Offset(sym::PointerPalette);
    // Entry 252 is the colour that DecodePointer reads as 'o', the outline; each entry is two
    // bytes, hence the doubling.
    EXPECT_EQ(Le16(main, at + 2 * 252), 0x7C00);
    // Entry 251 is the colour read as '#', the fill.
    EXPECT_EQ(Le16(main, at + 2 * 251), 0x83FF);
}

// The image as rows of '.', 'o', '#', read tile by tile: eight 8 x 8 tiles of 64 bytes, the top
// four left to right, then the bottom four.
std::vector<std::string> DecodePointer(const std::vector<uint8_t> &bytes, uint32_t at)
{
    // 16 rows of 32 columns start as '?', and any byte other than 0, 252 or 251 also stays '?', so
    // stray values fail the row comparison.
    std::vector<std::string> rows(16, std::string(32, '?'));
    for (int tile = 0; tile < 8; ++tile)
        for (int i = 0; i < 64; ++i) {
            // Tile 5, byte 10 lands at x = 1 × 8 + 2 = 10 and y = 1 × 8 + 1 = 9.
            const int x = (tile % 4) * 8 + i % 8;
            const int y = (tile / 4) * 8 + i / 8;
            const uint8_t v = bytes[at + tile * 64 + i];
            rows[y][x] = v == 0 ? '.' : v == 252 ? 'o' : v == 251 ? '#' : '?';
        }
    return rows;
}

TEST_F(EngineImage, PointerImagesAreTheDrawings)
{
    struct Case
    {
        const char *name;
        uint32_t at;
        PointerDrawing &drawing;
    };
    // The hand image starts 512 bytes after the arrow.
    const Case cases[] = {{"arrow", Offset(sym::PointerImages), ArrowDrawing},
                          {"hand", Offset(sym::PointerImages) + 512, HandDrawing}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> rows = DecodePointer(main, c.at);
        for (int y = 0; y < 16; ++y) {
            std::string expected(32, '.');
            // Drawing rows sit in columns 12 to 25; every other column, and every row past the
            // drawing, must be blank.
            if (y < PointerDrawingRows)
                expected.replace(12, 14, c.drawing[y]);
            EXPECT_EQ(rows[y], expected) << "row " << y;
        }
        // Row 0, column 16 is the point the sprite is offset by when it is placed on screen.
        EXPECT_EQ(rows[0][16], 'o') << "hot spot";
    }
}

TEST_F(EngineImage, BuiltinPicturesAreTheConvertedSources)
{
    struct Case
    {
        const char *file;
        uint32_t at;
    };
    const Case cases[] = {{"title.png", Offset(sym::BuiltinPicture1)},
                          {"notice.png", Offset(sym::BuiltinPicture2)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Le32(main, c.at), 240u);
        EXPECT_EQ(Le32(main, c.at + 4), 160u);
        // The converted record has a 4-byte header before its pixels, while the image stores an
        // 8-byte header, so the pixel comparisons skip 4 and 8 bytes respectively.
        const QByteArray record =
            PictureToRaster(QStringLiteral(LEAFWORK_PICTURE_SOURCES "/") + QString::fromLatin1(c.file));
        ASSERT_EQ(record.size(), 4 + 76800);
        const std::vector<uint8_t> pixels(main.begin() + c.at + 8, main.begin() + c.at + 8 + 76800);
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(),
                               reinterpret_cast<const uint8_t *>(record.constData()) + 4));
    }
    // Not one flat colour: the pictures carry their drawings.
    const uint32_t first = Offset(sym::BuiltinPicture1) + 8;
    // Compares the top-left pixel with the one at row 80, column 120, the centre of the 240 × 160
    // picture.
    EXPECT_NE(Le16(main, first), Le16(main, first + 2 * (80 * 240 + 120)));
}

TEST(Resources, LoadsTheTwoPayloadsAndNothingElse)
{
    const std::optional<QByteArray> main = LoadResource("MAIN");
    const std::optional<QByteArray> zimo = LoadResource("ZIMO");
    ASSERT_TRUE(main && zimo);
    EXPECT_EQ(main->size(), 173328);
    EXPECT_EQ(zimo->size(), 385932);
    // Only the exact names load: an empty name, a different case and path-like names all return
    // nothing.
    for (const char *name : {"", "main", "NOPE", "../MAIN", "/MAIN"})
        EXPECT_FALSE(LoadResource(QString::fromLatin1(name))) << name;
}

// The tool that finishes the image, on made-up engine binaries.
struct MakeMainCase
{
    const char *name;
    int size;
    // Set when the made-up engine is expected to start with that branch.
    bool branch; // opens with the branch to the start code
    // True when the tool is expected to exit with 0 and write MAIN.
    bool made;
};

class MakeMain : public ::testing::TestWithParam<MakeMainCase>
{
};

TEST_P(MakeMain, PadsToTheFixedSizeOrRefuses)
{
    const MakeMainCase c = GetParam();
    QTemporaryDir dir;
    // Fills the engine with 0x5A so that any copied byte can be told apart from the zero padding.
    QByteArray engine(c.size, '\x5A');
    // The branch is written in little-endian byte order, the same word 0xEA00002E the header test
    // reads; it is only written when there are at least four bytes to hold it.
    if (c.branch && c.size >= 4)
        engine.replace(0, 4, QByteArray("\x2E\x00\x00\xEA", 4));
    QFile in(dir.filePath("engine.bin"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(engine);
    in.close();
    QProcess tool;
    tool.start(QStringLiteral(LEAFWORK_MAKE_MAIN), {in.fileName(), dir.filePath("MAIN")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    // Prints the tool's error output when the exit status does not match the expectation.
    EXPECT_EQ(tool.exitCode() == 0, c.made) << tool.readAllStandardError().toStdString();
    QFile out(dir.filePath("MAIN"));
    if (!c.made) {
        EXPECT_FALSE(out.exists()) << "nothing is written for a refused engine";
        return;
    }
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray image = out.readAll();
    ASSERT_EQ(image.size(), 173328);
    // Only bytes from 192 on are compared, because the tool rewrites the header in front of them
    // (0xBD is checked next).
    EXPECT_EQ(image.mid(192, c.size - 192), engine.mid(192)) << "code and data unchanged";
    // For ExactlyFull, c.size equals the full size, so both sides are empty and there is no
    // padding.
    EXPECT_EQ(image.mid(c.size), QByteArray(173328 - c.size, '\0')) << "zero padding";
    EXPECT_EQ(uchar(image[0xBD]), 0xF0);
    // For Small, 173,328 − 1,000 gives 172,328 bytes free in the tool's report.
    EXPECT_TRUE(tool.readAllStandardOutput().contains(QByteArray::number(173328 - c.size) + " of 173328 bytes free"));
}

// NoStartCode is refused even though it has the branch: 100 bytes end before the start code at
// offset 0xC0 (192).
INSTANTIATE_TEST_SUITE_P(Engines, MakeMain,
                         ::testing::Values(MakeMainCase{"Small", 1000, true, true},
                                           MakeMainCase{"ExactlyFull", 173328, true, true},
                                           MakeMainCase{"OneByteTooLarge", 173329, true, false},
                                           MakeMainCase{"NoStartCode", 100, true, false},
                                           MakeMainCase{"NoBranch", 1000, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace lw::test
