// Power-on in the emulator: a cartridge image of the real MAIN and ZIMO with book data laid out by
// the fixture. The built-in pictures and the logos appear at the frames their fades and holds give,
// and the book index in internal work RAM is what the book data says.

#include "engine/logic/bookindex.h"
#include "engine/logic/enginevars.h"
#include "engine_symbols.h"
#include "tests/engine/bookfixture.h"
#include "tests/engine/workedexample.h"
#include "emu/mgbaharness.h"

#include <gtest/gtest.h>

#include <vector>

namespace lw::test {
namespace {

namespace sym = engine_symbols;

constexpr uint64_t MaxBootCycles = 2000ull * CyclesPerFrame;

// Frames of one picture of the power-on sequence: 15 of fading out, 15 of fading in, 60 held.
constexpr int FadeFrames = 15;
constexpr int HoldFrames = 60;
constexpr int LogoFrames = 2 * FadeFrames + HoldFrames;

std::vector<uint16_t> ReadPicture(const MgbaHarness &gba, uint32_t address)
{
    std::vector<uint16_t> pixels(240 * 160);
    for (uint32_t i = 0; i < pixels.size(); ++i)
        pixels[i] = gba.Read16(address + 2 * i);
    return pixels;
}

FixtureBook BookWithLogos(int logoCount, int logosWritten)
{
    FixtureBook book;
    book.logoCount = uint16_t(logoCount);
    for (int i = 0; i < logosWritten; ++i)
        book.logos.push_back(LogoPicture(i + 1));
    book.pageCount = 1;
    book.pages.resize(1);
    book.rasterArea = RasterRecord(2, 1, {0x7FFF, 0x001F});
    return book;
}

// Boots the image and stops at the first frame step, when BookInit has returned and GoFirst has
// started the way to page 0.
void BootToFirstFrameStep(MgbaHarness &gba, const std::vector<uint8_t> &image)
{
    ASSERT_TRUE(gba.Load(image));
    ASSERT_TRUE(gba.RunUntil(sym::FrameStep, MaxBootCycles));
}

struct PowerOnCase
{
    int logoCount;    // as written in the book data
    int logosWritten; // logos behind it
    int logosShown;
};

class PowerOn : public ::testing::TestWithParam<PowerOnCase>
{
};

TEST_P(PowerOn, ShowsBuiltinPicturesThenLogosAtTheirFrames)
{
    const PowerOnCase c = GetParam();
    const FixtureBook book = BookWithLogos(c.logoCount, c.logosWritten);
    MgbaHarness gba;
    ASSERT_TRUE(gba.Load(CartridgeImage(book)));

    std::vector<std::vector<uint16_t>> pictures = {ReadPicture(gba, sym::BuiltinPicture1 + 8),
                                                   ReadPicture(gba, sym::BuiltinPicture2 + 8)};
    for (int i = 0; i < c.logosShown; ++i)
        pictures.push_back(book.logos[i]);
    const int count = int(pictures.size());

    // Which picture each frame shows at full brightness (-1: none, fading or black).
    const int frames = LogoFrames * count + 10;
    std::vector<int> shown(frames, -1);
    std::vector<int> darkest(count, 0); // brightest channel in the frame where picture k is darkest
    for (int f = 0; f < frames; ++f) {
        gba.RunFrames(1);
        const std::vector<uint16_t> screen = gba.ScreenBgr555();
        for (int k = 0; k < count; ++k)
            if (screen == pictures[k])
                shown[f] = k;
        for (int k = 0; k < count; ++k)
            if (f == LogoFrames * k + FadeFrames + 1) {
                for (const uint16_t p : screen)
                    darkest[k] = std::max({darkest[k], p & 31, (p >> 5) & 31, (p >> 10) & 31});
            }
    }

    for (int k = 0; k < count; ++k) {
        SCOPED_TRACE(::testing::Message() << "picture " << k);
        // Bright once the fade-in has ended; held 60 frames; the next fade-out's first step waits
        // one frame at full brightness, while the page transition darkens in its first step.
        const int first = LogoFrames * k + 2 * FadeFrames;
        const int last = first + HoldFrames + (k + 1 < count ? 1 : 0);
        for (int f = first; f <= last; ++f)
            ASSERT_EQ(shown[f], k) << "frame " << f;
        EXPECT_EQ(shown[first - 1], -1) << "still fading in";
        EXPECT_EQ(shown[last + 1], -1) << "fading out";
        EXPECT_LE(darkest[k], 2) << "brightness decrease 15 leaves the screen nearly black";
    }
    int brightFrames = 0;
    for (const int k : shown)
        brightFrames += k >= 0;
    EXPECT_EQ(brightFrames, count * (HoldFrames + 2) - 1) << "no picture outside its frames";
}

INSTANTIATE_TEST_SUITE_P(Logos, PowerOn,
                         ::testing::Values(PowerOnCase{0, 0, 0}, PowerOnCase{3, 3, 3},
                                           PowerOnCase{8, 8, 8}, PowerOnCase{12, 8, 8}),
                         [](const auto &info) {
                             return "count" + std::to_string(info.param.logoCount);
                         });

struct LogoIndexCase
{
    int logoCount;
    int logosWritten;
    uint16_t expected;
};

class LogoIndex : public ::testing::TestWithParam<LogoIndexCase>
{
};

TEST_P(LogoIndex, LogosAndPageCountFollowTheCountAsRead)
{
    const LogoIndexCase c = GetParam();
    MgbaHarness gba;
    BootToFirstFrameStep(gba, CartridgeImage(BookWithLogos(c.logoCount, c.logosWritten)));
    const auto index = gba.ReadStruct<BookIndex>(sym::Index);
    EXPECT_EQ(index.LogoCount, c.expected);
    for (int i = 0; i < c.expected; ++i)
        EXPECT_EQ(index.LogoTable[i], BookStart + 2 + 76800u * i);
    EXPECT_EQ(index.PageCount, 1);
    EXPECT_EQ(index.PageTable[0], BookStart + 2 + 76800u * c.expected + 2)
        << "the page count lies directly behind the last logo read";
    EXPECT_EQ(index.RasterBase, index.PageTable[0] + 8);
}

INSTANTIATE_TEST_SUITE_P(Counts, LogoIndex,
                         ::testing::Values(LogoIndexCase{0, 0, 0}, LogoIndexCase{1, 1, 1},
                                           LogoIndexCase{8, 8, 8}, LogoIndexCase{12, 8, 8}),
                         [](const auto &info) {
                             return "count" + std::to_string(info.param.logoCount);
                         });

TEST(BookIndexInRam, MatchesTheWorkedExample)
{
    MgbaHarness gba;
    BootToFirstFrameStep(gba, CartridgeImage(WorkedExampleBook()));
    EXPECT_EQ(gba.Read16(0x0809B49E), 2) << "page count";
    ExpectWorkedExampleIndex(gba.ReadStruct<BookIndex>(sym::Index));
}

TEST(BookIndexInRam, PageCountAboveTheLimitIsReadAs1024)
{
    FixtureBook book = BookWithLogos(0, 0);
    book.pageCount = 1500;
    book.pages.resize(1500);
    MgbaHarness gba;
    BootToFirstFrameStep(gba, CartridgeImage(book));
    const auto index = gba.ReadStruct<BookIndex>(sym::Index);
    EXPECT_EQ(index.PageCount, 1024);
    const uint32_t first = BookStart + 2 + 2;
    EXPECT_EQ(index.PageTable[0], first);
    EXPECT_EQ(index.PageTable[1023], first + 8 * 1023);
    EXPECT_EQ(index.RasterBase, first + 8 * 1024) << "behind the 1,024th entry";
}

TEST(BookInit, LeavesNoPageShownAndStartsTheWayToPageZero)
{
    MgbaHarness gba;
    BootToFirstFrameStep(gba, CartridgeImage(BookWithLogos(0, 0)));
    const auto vars = gba.ReadStruct<EngineVars>(sym::Engine);
    // GoFirst has run: PreviousPage took CurrentPage's -1.
    EXPECT_EQ(vars.CurrentPage, 0);
    EXPECT_EQ(vars.PreviousPage, -1);
    EXPECT_EQ(vars.HoverTarget, -1);
    EXPECT_EQ(vars.EngineState, FadingOut);
    EXPECT_EQ(vars.PagePending, 1);
    EXPECT_EQ(vars.FadeLevel, 0);
}

TEST(BookInit, SetsUpDisplayAndPointerSprite)
{
    MgbaHarness gba;
    BootToFirstFrameStep(gba, CartridgeImage(BookWithLogos(0, 0)));
    EXPECT_EQ(gba.Read16(0x04000000), 0x1443) << "mode 3, 1-D sprite tiles, BG2 and sprites on";
    EXPECT_EQ(gba.Read16(0x0400000C), 0x0003) << "BG2 at the lowest priority, no mosaic";
    EXPECT_EQ(gba.Read16(0x04000050), 0x3F3F) << "the last fade-in left every layer a target, no effect";
    EXPECT_EQ(gba.Read16(0x05000200 + 2 * 252), 0x7C00);
    EXPECT_EQ(gba.Read16(0x05000200 + 2 * 251) & 0x7FFF, 0x03FF);
    for (uint32_t i = 0; i < 1024; i += 2)
        ASSERT_EQ(gba.Read16(0x06014000 + i), gba.Read16(sym::PointerImages + i)) << "tile byte " << i;
    for (uint32_t entry = 0; entry < 128; ++entry)
        ASSERT_TRUE(gba.Read16(0x07000000 + 8 * entry) & 0x0200) << "sprite " << entry << " hidden";
}

TEST(BookInit, DamagedBookStaysInsideTheCartridgeWindow)
{
    // A page count of 1,024 with no entries behind it: the walk reads whatever lies past the end
    // of the image and must stop inside the 32 MiB cartridge window.
    FixtureBook book = BookWithLogos(0, 0);
    book.pageCount = 1024;
    book.pages.clear();
    book.rasterArea.clear();
    MgbaHarness gba;
    BootToFirstFrameStep(gba, CartridgeImage(book));
    const auto index = gba.ReadStruct<BookIndex>(sym::Index);
    ASSERT_LE(index.PageCount, 1024);
    for (int i = 0; i < index.PageCount; ++i)
        ASSERT_LE(index.PageTable[i] + 8, 0x0A000000u) << "entry " << i;
    EXPECT_LE(index.RasterBase, 0x0A000000u + 8 + 76 * 65535u);
    // The engine goes on to page 0 and reaches an idle frame.
    gba.RunFrames(40);
    const auto vars = gba.ReadStruct<EngineVars>(sym::Engine);
    EXPECT_EQ(vars.EngineState, Idle);
    EXPECT_EQ(vars.CurrentPage, 0);
    EXPECT_LE(4 + 2 * vars.PictureWidth * vars.PictureHeight, 262144u);
}

} // namespace
} // namespace lw::test
