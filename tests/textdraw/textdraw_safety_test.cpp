// Texts at the picture's edges and bytes the builder never writes: nothing is written outside
// the picture (canaries around the page copy) and nothing read past the glyph table or the
// text field (both end right before an inaccessible memory page).

#include "engine/common/glyphtable.h"
#include "engine/common/textdraw.h"
#include "platform/resources.h"
#include "tests/textdraw/guardedbytes.h"
#include "tests/textdraw/testpage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lw {
namespace {

using namespace test;

// Colours in the layout Darken works on: red in the low five bits, blue in bits 10 to 14.
constexpr uint16_t Red = 0x001F;
constexpr uint16_t Blue = 0x7C00;

// A table with our header in which every glyph is solid ink, spare bits included, and only
// `wideGlyphs` wide glyphs; its length word says so.
QByteArray SolidTable(uint32_t wideGlyphs)
{
    const uint32_t length = glyphs::WideGlyphsOffset + glyphs::WideBytes * wideGlyphs;
    QByteArray table(qsizetype(length), char(0xFF));
    for (int i = 0; i < 4; ++i)
        table[i] = char(length >> (8 * i));
    // Bytes 4 to 9 give the code ranges: narrow 0x21..0x80, leads 0x81..0xFE, trails 0x40..0xFE.
    // These match the 874 (10 + 96*9) and the 191 per lead that ExpectedPicture::stamp uses.
    const char ranges[] = {0x21, char(0x80), char(0x81), char(0xFE), 0x40, char(0xFE)};
    table.replace(4, 6, ranges, 6);
    return table;
}

// Only a header, whose length word leaves no room for any glyph.
QByteArray HeaderOnly()
{
    // The first 10 bytes keep the range header. The length word is then set to 10, so even the
    // first narrow glyph, at byte 10, lies outside the table.
    QByteArray table = SolidTable(0).left(10);
    table[0] = 10;
    table[1] = table[2] = table[3] = 0;
    return table;
}

// The enumerators index sTables, so their order must match the five slots filled in
// SetUpTestSuite.
enum class Table { Real, Solid, ShortSolid, HeaderOnly, NarrowOnly };

struct EdgeCase
{
    const char *name;
    Table table;
    int width;
    int height;
    int x;
    int y;
    std::string field; // up to 64 bytes; a 64-byte field has no terminator
    std::vector<std::pair<std::string, int>> drawn;
};

// Gives count copies of code at pens 0, step, 2*step and so on; Repeated("A", 3, 6) yields 0, 6
// and 12.
std::vector<std::pair<std::string, int>> Repeated(const std::string &code, int count, int step)
{
    std::vector<std::pair<std::string, int>> drawn;
    for (int i = 0; i < count; ++i)
        drawn.push_back({code, i * step});
    return drawn;
}

class TextDrawingEdges : public ::testing::TestWithParam<EdgeCase>
{
protected:
    static void SetUpTestSuite()
    {
        const QByteArray zimo = LoadResource(QStringLiteral("ZIMO")).value_or(QByteArray());
        const QByteArray solid = SolidTable(glyphs::WideCount);
        // Ten wide glyphs: lead 0x81 with trails 0x40 to 0x49.
        const QByteArray shortSolid = SolidTable(10);
        const QByteArray header = HeaderOnly();
        const QByteArray narrowOnly = SolidTable(0);
        sTables[int(Table::Real)] = std::make_unique<GuardedBytes>(zimo.constData(), zimo.size());
        sTables[int(Table::Solid)] =
            std::make_unique<GuardedBytes>(solid.constData(), solid.size());
        sTables[int(Table::ShortSolid)] =
            std::make_unique<GuardedBytes>(shortSolid.constData(), shortSolid.size());
        sTables[int(Table::HeaderOnly)] =
            std::make_unique<GuardedBytes>(header.constData(), header.size());
        sTables[int(Table::NarrowOnly)] =
            std::make_unique<GuardedBytes>(narrowOnly.constData(), narrowOnly.size());
    }
    static void TearDownTestSuite()
    {
        for (auto &table : sTables)
            table.reset();
    }
    static const uint8_t *table(Table which) { return sTables[int(which)]->data(); }

    static std::unique_ptr<GuardedBytes> sTables[5];
};

std::unique_ptr<GuardedBytes> TextDrawingEdges::sTables[5];

TEST_P(TextDrawingEdges, StaysInsideItsBuffers)
{
    const EdgeCase &c = GetParam();
    TestPage page(c.width, c.height, White);
    const std::vector<uint8_t> field = test::TextField(c.field);
    // A full field ends right at the guard page, so the byte behind it cannot be read.
    const GuardedBytes text(field.data(), c.field.size() == 64 ? 64 : field.size());

    DrawText(page.record(), uint16_t(c.x), uint16_t(c.y), text.data(), Red, table(c.table));

    // The expected picture is stamped from the same table at the same y. ExpectedPicture clips at
    // the edges, so each case only lists where glyphs start.
    ExpectedPicture expected(c.width, c.height, White);
    for (const auto &[code, x] : c.drawn)
        expected.stamp(table(c.table), code, x, c.y, Red);
    EXPECT_EQ(page.pixels(), expected.pixels());
    EXPECT_TRUE(page.guardsIntact());
}

// Worked cases: in LastRow only row 19 of each glyph fits. In WideInTheLastColumns the glyph fills
// columns 12..22 of 23 exactly. Each pair with trail 0x30 or 0xFF, or with lead 0xFF, takes two
// bytes and a blank 12-pixel cell, so the next A lands at 12. BeyondAShortTable blanks three wide
// cells, putting A at 36. In LeadAtTheEndOfTheField the lead is the 64th byte, with nothing
// readable after it.
INSTANTIATE_TEST_SUITE_P(
    Edges, TextDrawingEdges,
    ::testing::Values(
        EdgeCase{"LastRow", Table::Real, 40, 20, 0, 19, "A" + Ah, {{"A", 0}, {Ah, 6}}},
        EdgeCase{"FiveRowsLeft", Table::Real, 40, 20, 0, 15, "A" + Ah, {{"A", 0}, {Ah, 6}}},
        EdgeCase{"BelowThePicture", Table::Real, 40, 20, 0, 20, "A" + Ah, {}},
        EdgeCase{"FarBelow", Table::Real, 40, 20, 0, 65535, "A" + Ah, {}},
        EdgeCase{"WideInTheLastColumns", Table::Real, 23, 14, 12, 0, Ah, {{Ah, 12}}},
        EdgeCase{"SolidNarrowAtTheRightEdge", Table::Solid, 20, 14, 2, 0, "AAAA",
                 {{"A", 2}, {"A", 8}, {"A", 14}}},
        EdgeCase{"SolidWideInTheCorner", Table::Solid, 23, 13, 12, 1, Zhong, {{Zhong, 12}}},
        EdgeCase{"SpareBitsAreDrawn", Table::Solid, 40, 20, 0, 0, Zhong, {{Zhong, 0}}},
        EdgeCase{"LeadAsLastByte", Table::Real, 40, 14, 0, 0, "A\x81", {{"A", 0}}},
        EdgeCase{"LeadAtTheEndOfTheField", Table::Real, 1000, 14, 0, 0,
                 std::string(63, 'A') + "\x81", Repeated("A", 63, 6)},
        EdgeCase{"FieldWithoutTerminator", Table::Real, 1000, 14, 0, 0, std::string(64, 'A'),
                 Repeated("A", 64, 6)},
        EdgeCase{"TrailBelowRange", Table::Real, 40, 14, 0, 0, "\x81\x30" "A", {{"A", 12}}},
        EdgeCase{"TrailFF", Table::Real, 40, 14, 0, 0, "\x81\xFF" "A", {{"A", 12}}},
        EdgeCase{"LeadFF", Table::Real, 40, 14, 0, 0, "\xFF\x40" "A", {{"A", 12}}},
        EdgeCase{"LeadFFTrailFF", Table::Real, 40, 14, 0, 0, "\xFF\xFF" "A", {{"A", 12}}},
        EdgeCase{"LastWideOfAShortTable", Table::ShortSolid, 40, 14, 0, 0, "\x81\x49" "A",
                 {{"\x81\x49", 0}, {"A", 12}}},
        EdgeCase{"BeyondAShortTable", Table::ShortSolid, 60, 14, 0, 0,
                 "\x81\x4A" "\xFE\xFE" + Zhong + "A", {{"A", 36}}},
        EdgeCase{"HeaderOnlyTable", Table::HeaderOnly, 40, 14, 0, 0, "A" + Zhong, {}},
        EdgeCase{"LastNarrowAtTheTablesEnd", Table::NarrowOnly, 40, 14, 0, 0, "\x80" + Zhong,
                 {{"\x80", 0}}}),
    [](const auto &info) { return std::string(info.param.name); });

// The glyph functions clip on their own, whoever calls them.
TEST_F(TextDrawingEdges, GlyphFunctionsClipToThePicture)
{
    // The narrow glyph at (17,0) is cut on the right and the one at (0,12) at the bottom. The wide
    // ones at (15,3) and (19,13) are cut on the right and the bottom. (20,0), (0,14) and 65535 lie
    // wholly outside.
    const struct
    {
        bool wide;
        int x, y;
    } cases[] = {{false, 17, 0}, {false, 0, 12}, {true, 15, 3}, {true, 19, 13}, {false, 20, 0},
                 {true, 0, 14}, {true, 65535, 0}};
    for (const auto &c : cases) {
        TestPage page(20, 14, White);
        ExpectedPicture expected(20, 14, White);
        if (c.wide) {
            // Glyph offsets count from byte 10: wide offset 864 is table byte 874, the glyph of
            // 0x81 0x40. Narrow offset 0 is byte 10, the glyph of '!'.
            DrawWideGlyph(page.record(), uint32_t(c.x), uint32_t(c.y), 864, Red, table(Table::Solid));
            expected.stamp(table(Table::Solid), "\x81\x40", c.x, c.y, Red);
        } else {
            DrawNarrowGlyph(page.record(), uint32_t(c.x), uint32_t(c.y), 0, Red, table(Table::Solid));
            expected.stamp(table(Table::Solid), "!", c.x, c.y, Red);
        }
        EXPECT_EQ(page.pixels(), expected.pixels()) << c.x << "," << c.y;
        EXPECT_TRUE(page.guardsIntact());
    }
}

TEST_F(TextDrawingEdges, GlyphOffsetsPastTheTableDrawNothing)
{
    // The short table is 874 + 160 bytes; less the 10-byte header, offsets 0 to 1023 hold glyph
    // data.
    const uint32_t glyphData = 874 + 160 - 10; // bytes of glyph data in the short table
    TestPage page(20, 14, White);
    const uint8_t *shortTable = table(Table::ShortSolid);
    // At 1008 the glyph's 16 bytes end exactly at the table's end.
    DrawWideGlyph(page.record(), 0, 0, glyphData - 16, Red, shortTable); // the last one: drawn
    const std::vector<uint16_t> lastGlyph = page.pixels();
    // Makes sure the first call drew something, so the equality below shows that the later calls
    // drew nothing.
    EXPECT_NE(lastGlyph, TestPage(20, 14, White).pixels());
    // Each of these Blue calls would need bytes past the table: 1009 + 16 and 1016 + 9 both reach
    // one byte beyond 1024. 0xFFFFFFF0 is far beyond, and the header-only table has no glyph data
    // at all.
    DrawWideGlyph(page.record(), 0, 0, glyphData - 15, Blue, shortTable);
    DrawNarrowGlyph(page.record(), 0, 0, glyphData - 8, Blue, shortTable);
    DrawNarrowGlyph(page.record(), 0, 0, 0xFFFFFFF0u, Blue, shortTable);
    DrawWideGlyph(page.record(), 0, 0, 0, Blue, table(Table::HeaderOnly));
    EXPECT_EQ(page.pixels(), lastGlyph);
    EXPECT_TRUE(page.guardsIntact());
}

TEST(DarkenPixel, LeavesPositionsOutsideThePictureAlone)
{
    TestPage page(4, 3, White);
    // Just past the right edge, just past the bottom edge, past both, and the largest unsigned x:
    // none may change a pixel or a canary.
    for (const auto &[x, y] : {std::pair{4u, 0u}, {0u, 3u}, {4u, 3u}, {0xFFFFFFFFu, 0u}})
        DarkenPixel(page.record(), x, y);
    EXPECT_EQ(page.pixels(), TestPage(4, 3, White).pixels());
    EXPECT_TRUE(page.guardsIntact());
    DarkenPixel(page.record(), 3, 2);
    EXPECT_EQ(page.pixel(3, 2), 0x5EF7);
    EXPECT_EQ(page.pixel(2, 2), White);
}

} // namespace
} // namespace lw
