/*
 * Checks text drawing against an ExpectedPicture stamped from the real glyph table in the ZIMO
 * resource. The parameterised cases fix where each glyph lands for control bytes, cuts at the
 * right edge, pen wrap and colours. Two further tests examine the ink and shadow colours directly.
 * The table is loaded once per suite into GuardedBytes, and every drawing also has its page
 * canaries checked.
 */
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


struct Placed
{
    std::string code;
    int x;
};

struct TextCase
{
    const char *name;
    int width;
    int height;
    uint16_t background;
    int x;
    int y;
    std::string text;
    uint16_t colour;
    std::vector<Placed> drawn; // every glyph that must appear, nothing else
};

class TextDrawing : public ::testing::TestWithParam<TextCase>
{
protected:
    static void SetUpTestSuite()
    {
        const QByteArray zimo = LoadResource(QStringLiteral("ZIMO")).value_or(QByteArray());
        sTable = std::make_unique<GuardedBytes>(zimo.constData(), size_t(zimo.size()));
        sTableSize = zimo.size();
    }
    static void TearDownTestSuite() { sTable.reset(); }

    static std::unique_ptr<GuardedBytes> sTable;
    static qsizetype sTableSize;
};

std::unique_ptr<GuardedBytes> TextDrawing::sTable;
qsizetype TextDrawing::sTableSize = 0;

TEST_P(TextDrawing, DrawsTheGlyphsWhereExpected)
{
    // Stops each case at once when the resource is missing (size 0) or is not the expected table,
    // instead of failing on every pixel.
    ASSERT_EQ(sTableSize, 385932);
    const TextCase &c = GetParam();
    TestPage page(c.width, c.height, c.background);
    const std::vector<uint8_t> field = test::TextField(c.text);
    const GuardedBytes text(field.data(), field.size());

    // The pen is passed as 16-bit values, which PenWrapsAt65536 relies on.
    DrawText(page.record(), uint16_t(c.x), uint16_t(c.y), text.data(), c.colour, sTable->data());

    ExpectedPicture expected(c.width, c.height, c.background);
    for (const Placed &p : c.drawn)
        expected.stamp(sTable->data(), p.code, p.x, c.y, c.colour);
    EXPECT_EQ(page.pixels(), expected.pixels());
    EXPECT_TRUE(page.guardsIntact());
    // On a plain picture a text leaves only its colour and the shadow colour behind.
    const uint16_t shadow = ExpectedPicture::Darken(c.background);
    for (const uint16_t pixel : page.pixels())
        ASSERT_TRUE(pixel == c.background || pixel == c.colour || pixel == shadow) << pixel;
}

// Thirty narrow and wide characters, with a blank, in one line.
const std::string Mixed = "Ab\xD6\xD0" "cd\xB0\xA1" "E f\xCE\xC4\xD7\xD6" "12\xB2\xE2\xCA\xD4"
                          "gh\x80" "xyz\xB1\xCA\xBC\xC7" "QRS\xD2\xBB"
                          "\xBA\xC3!?";
// Places Mixed as the cases expect. The pen starts at 3, as in ThirtyMixedCharacters, and a byte
// above 0x80 starts a two-byte wide glyph 12 pixels wide; anything else is 6. The blank is not
// listed but still advances the pen. So 'A' lands at 3, 'b' at 9, the first wide pair at 15 and
// 'c' at 27.
std::vector<Placed> MixedPlaced()
{
    std::vector<Placed> placed;
    int x = 3;
    for (size_t i = 0; i < Mixed.size();) {
        const bool wide = uint8_t(Mixed[i]) > 0x80;
        const std::string code = Mixed.substr(i, wide ? 2 : 1);
        if (code != " ")
            placed.push_back({code, x});
        x += wide ? 12 : 6;
        i += code.size();
    }
    return placed;
}

// Worked advances: a tab moves the pen 24, so A\tA puts the second A at 6 + 24 = 30. A narrow
// glyph is drawn only if all 6 columns fit, so at pen 3 in width 20 the third A (columns 15 to 20)
// is dropped rather than clipped. A wide glyph needs 11 columns, so at 12 in width 23 it just
// fits. From 65520 a tab gives 65544, which wraps to 8.
INSTANTIATE_TEST_SUITE_P(
    Placement, TextDrawing,
    ::testing::Values(
        TextCase{"NarrowThenWideAt2And1", 40, 20, White, 2, 1, "A" + Zhong, 0x001F,
                 {{"A", 2}, {Zhong, 8}}},
        TextCase{"SpaceAdvancesSix", 40, 14, White, 0, 0, "A A", 0x001F, {{"A", 0}, {"A", 12}}},
        TextCase{"TabAdvancesTwentyFour", 40, 14, White, 0, 0, "A\tA", 0x001F,
                 {{"A", 0}, {"A", 30}}},
        TextCase{"BellIsSkipped", 40, 14, White, 0, 0, "A\aA", 0x001F, {{"A", 0}, {"A", 6}}},
        TextCase{"LineFeedIsSkipped", 40, 14, White, 0, 0, "A\nA", 0x001F,
                 {{"A", 0}, {"A", 6}}},
        TextCase{"Control01IsBlank", 40, 14, White, 0, 0, "A\x01" "A", 0x001F,
                 {{"A", 0}, {"A", 12}}},
        TextCase{"BackspaceIsBlank", 40, 14, White, 0, 0, "A\bA", 0x001F, {{"A", 0}, {"A", 12}}},
        TextCase{"VerticalTabIsBlank", 40, 14, White, 0, 0, "A\vA", 0x001F,
                 {{"A", 0}, {"A", 12}}},
        TextCase{"CarriageReturnEndsTheText", 40, 14, White, 0, 0, "A\rA", 0x001F, {{"A", 0}}},
        TextCase{"Width20At2DrawsThree", 20, 14, White, 2, 0, "AAAA", 0x001F,
                 {{"A", 2}, {"A", 8}, {"A", 14}}},
        TextCase{"Width20At3DrawsTwo", 20, 14, White, 3, 0, "AAAA", 0x001F,
                 {{"A", 3}, {"A", 9}}},
        TextCase{"Width30DrawsTwoOfThreeWide", 30, 14, White, 0, 0, Zhong + Zhong + Zhong,
                 0x001F, {{Zhong, 0}, {Zhong, 12}}},
        TextCase{"Width23DrawsBothWide", 23, 14, White, 0, 0, Zhong + Zhong, 0x001F,
                 {{Zhong, 0}, {Zhong, 12}}},
        TextCase{"NarrowAfterWideCut", 23, 14, White, 6, 0, Zhong + "A", 0x001F, {{Zhong, 6}}},
        TextCase{"TabThenCut", 20, 14, White, 0, 0, "\tA", 0x001F, {}},
        TextCase{"PictureNarrowerThanSix", 5, 14, White, 0, 0, "A" + Zhong, 0x001F, {}},
        TextCase{"PictureNarrowerThanEleven", 10, 14, White, 0, 0, Zhong + "A", 0x001F, {}},
        TextCase{"ItemBeyondTheEdge", 40, 14, White, 35, 0, "A", 0x001F, {}},
        TextCase{"EmptyText", 40, 14, White, 0, 0, "", 0x001F, {}},
        TextCase{"OnlyAControlByte", 40, 14, White, 0, 0, "\x01", 0x001F, {}},
        TextCase{"EuroIsNarrow", 40, 14, White, 0, 0, "\x80" "A", 0x001F,
                 {{"\x80", 0}, {"A", 6}}},
        TextCase{"EmptySlotTakesAWideCell", 40, 14, White, 0, 0, "\x81\x7F" "A", 0x001F,
                 {{"A", 12}}},
        TextCase{"PenWrapsAt65536", 40, 14, White, 65520, 0, "\tA", 0x001F, {{"A", 8}}},
        TextCase{"ColourKeepsBit15", 40, 14, White, 1, 1, "A" + Zhong, 0x83E0,
                 {{"A", 1}, {Zhong, 7}}},
        TextCase{"ShadowOfMagenta", 40, 14, 0x7C1F, 1, 1, "A" + Zhong, 0x03E0,
                 {{"A", 1}, {Zhong, 7}}},
        TextCase{"ShadowClearsBit15", 40, 14, 0x8421, 1, 1, "A" + Zhong, 0x7FFF,
                 {{"A", 1}, {Zhong, 7}}},
        TextCase{"ThirtyMixedCharacters", 300, 16, White, 3, 2, Mixed, 0x001F, MixedPlaced()}),
    [](const auto &info) { return std::string(info.param.name); });

// The Part's colour values, checked on the drawn pixels themselves.
TEST_F(TextDrawing, InkAndShadowColours)
{
    // The shadows follow Darken: 0x7C1F has 31 in red and blue, giving 23 each, or 0x5C17. 0x8421
    // has 1 per channel plus bit 15, giving 0. Bit 15 of the colour 0x83E0 leaves the white shadow
    // unchanged.
    const struct
    {
        uint16_t background, colour, shadow;
    } cases[] = {{White, 0x001F, 0x5EF7}, {White, 0x83E0, 0x5EF7}, {0x7C1F, 0x03E0, 0x5C17},
                 {0x8421, 0x7FFF, 0x0000}};
    // This field is a plain vector without a guard page; only the colours are checked here.
    const std::vector<uint8_t> field = test::TextField("A" + Zhong);
    for (const auto &c : cases) {
        TestPage page(30, 14, c.background);
        DrawText(page.record(), 2, 1, field.data(), c.colour, sTable->data());
        int ink = 0, shadows = 0;
        for (const uint16_t pixel : page.pixels()) {
            ink += pixel == c.colour;
            shadows += pixel == c.shadow;
        }
        // Lower bounds only: they show that both colours occur without fixing the glyph shapes.
        EXPECT_GT(ink, 20);
        EXPECT_GT(shadows, 10);
        // The first glyph's cell is columns 2..7 and rows 1..12; its shadow reaches one more.
        EXPECT_EQ(page.pixel(1, 5), c.background);
        EXPECT_EQ(page.pixel(2, 0), c.background);
    }
}

// Every shadow pixel of one text is darkened once: on white it holds 0x5EF7, never less.
TEST_F(TextDrawing, NoShadowIsDarkenedTwice)
{
    TestPage page(300, 16, White);
    const std::vector<uint8_t> field = test::TextField(Mixed);
    DrawText(page.record(), 3, 2, field.data(), 0x001F, sTable->data());
    int shadows = 0;
    for (const uint16_t pixel : page.pixels()) {
        // A second darkening of white would give 0x4631 (3*23/4 = 17 per channel), which this
        // check rejects.
        ASSERT_TRUE(pixel == White || pixel == 0x001F || pixel == 0x5EF7) << pixel;
        shadows += pixel == 0x5EF7;
    }
    EXPECT_GT(shadows, 100);
}

} // namespace
} // namespace lw
