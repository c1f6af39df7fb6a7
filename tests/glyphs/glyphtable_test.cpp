/*
 * Checks the built-in glyph table resource, which is loaded once per suite and whose size every
 * fixture test asserts before touching it. The header gives the table length and six code ranges;
 * narrow codes map to fixed-size slots from offset 10 and wide two-byte codes to larger slots from
 * offset 874, with -1 for codes that have no slot or whose slot lies outside the stated length.
 * Ink reduces a glyph to a count and a bounding box of set bits, which the tests use to check bit
 * order, blank slots, baselines and cell extents against the real glyphs.
 */
#include "engine/common/booklayout.h"
#include "engine/common/glyphtable.h"
#include "platform/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace lw {
namespace {

using namespace glyphs;

// Where a glyph's ink lies, rows and columns inclusive; count 0 means no ink.
struct InkBox
{
    // With count 0 the sentinels remain, and the first inked bit replaces them through min and
    // max.
    int count = 0;
    int firstRow = 99, lastRow = -1, firstColumn = 99, lastColumn = -1;
};

// Bits are numbered row after row with no padding at row ends, so bit k lies in row k / width and
// column k % width; for a width of 11, bit 25 lies in row 2, column 3.
InkBox Ink(const uint8_t *glyph, uint32_t bytes, uint32_t width)
{
    InkBox box;
    for (uint32_t k = 0; k < bytes * 8; ++k) {
        if (!GlyphBit(glyph, k))
            continue;
        const int row = int(k / width), column = int(k % width);
        ++box.count;
        box.firstRow = std::min(box.firstRow, row);
        box.lastRow = std::max(box.lastRow, row);
        box.firstColumn = std::min(box.firstColumn, column);
        box.lastColumn = std::max(box.lastColumn, column);
    }
    return box;
}

class GlyphTableFile : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A missing resource yields an empty array, so every test then fails the size assertion in
        // SetUp instead of reading from a null table.
        sTable = LoadResource(QStringLiteral("ZIMO")).value_or(QByteArray());
    }
    static void TearDownTestSuite() { sTable.clear(); }

    // This size check guards all of the pointer arithmetic in the helpers below.
    void SetUp() override { ASSERT_EQ(sTable.size(), qsizetype(layout::GlyphTableSize)); }

    static const uint8_t *table() { return reinterpret_cast<const uint8_t *>(sTable.constData()); }
    static Ranges ranges() { return ReadRanges(table()); }
    static const uint8_t *narrow(uint8_t c) { return table() + NarrowGlyphOffset(ranges(), c); }
    static const uint8_t *wide(unsigned code)
    {
        // The code is given as lead << 8 | trail; a refused code records a failure and falls back
        // to offset 0 so that the returned pointer stays inside the table.
        const int32_t offset = WideGlyphOffset(ranges(), uint8_t(code >> 8), uint8_t(code));
        EXPECT_GE(offset, 0) << std::hex << code;
        return table() + std::max(offset, 0);
    }
    static InkBox narrowInk(uint8_t c) { return Ink(narrow(c), NarrowBytes, NarrowWidth); }
    static InkBox wideInk(unsigned code) { return Ink(wide(code), WideBytes, WideWidth); }

    static QByteArray sTable;
};

QByteArray GlyphTableFile::sTable;

TEST_F(GlyphTableFile, HeaderGivesLengthAndRanges)
{
    // The stated length equals the resource's size and is a multiple of 4.
    EXPECT_EQ(ReadTableLength(table()), 385932u);
    EXPECT_EQ(ReadTableLength(table()) % 4, 0u);
    const Ranges r = ranges();
    EXPECT_EQ(r.firstSingle, 0x21);
    EXPECT_EQ(r.lastSingle, 0x80);
    EXPECT_EQ(r.firstLead, 0x81);
    EXPECT_EQ(r.lastLead, 0xFE);
    EXPECT_EQ(r.firstTrail, 0x40);
    EXPECT_EQ(r.lastTrail, 0xFE);
    // Two zero bytes of padding behind the last wide glyph.
    EXPECT_EQ(sTable.at(385930), 0);
    EXPECT_EQ(sTable.at(385931), 0);
    // The book data behind the table starts on a 4-byte boundary at this address.
    EXPECT_EQ(layout::GlyphTableAddress + ReadTableLength(table()), 0x0808889Cu);
}

struct Lookup
{
    const char *name;
    // Fields of one lookup case: the lead byte, the code or trail byte, the expected wide index,
    // and the expected offset or -1.
    int lead; // -1 for a single-byte code
    int code; // the single byte, or the trail byte
    int32_t index;
    int32_t offset; // -1: no slot
};

class GlyphLookup : public GlyphTableFile, public ::testing::WithParamInterface<Lookup>
{
};

TEST_P(GlyphLookup, FindsTheSlot)
{
    const Lookup &l = GetParam();
    // Single-byte cases check only the offset, since narrow lookups here give no index.
    if (l.lead < 0) {
        EXPECT_EQ(NarrowGlyphOffset(ranges(), uint8_t(l.code)), l.offset);
        return;
    }
    EXPECT_EQ(WideGlyphIndex(ranges(), uint8_t(l.lead), uint8_t(l.code)), l.index);
    EXPECT_EQ(WideGlyphOffset(ranges(), uint8_t(l.lead), uint8_t(l.code)), l.offset);
}

// The narrow slots are 9 bytes each from offset 10, so 0x41 at index 32 sits at 10 + 32 * 9 = 298
// and 0x80 ends at 874; wide slots are 16 bytes, with 191 trails (0x40 to 0xFE) per lead, so
// 0xB0A1 has index 47 * 191 + 97 = 9074 and offset 874 + 9074 * 16 = 146058. Trail 0x7F keeps its
// slot, and lead 0xFF gets index 126 * 191 = 24066 but no offset.
INSTANTIATE_TEST_SUITE_P(
    WorkedAndRefused, GlyphLookup,
    ::testing::Values(Lookup{"FirstNarrow", -1, 0x21, 0, 10},
                      Lookup{"CapitalA", -1, 0x41, 32, 298},
                      Lookup{"Euro", -1, 0x80, 95, 865},
                      Lookup{"Space", -1, 0x20, -1, -1},
                      Lookup{"LeadByteIsNoSingle", -1, 0x81, -1, -1},
                      Lookup{"FirstWide", 0x81, 0x40, 0, 874},
                      Lookup{"Ah", 0xB0, 0xA1, 9074, 146058},
                      Lookup{"Lead81Trail7F", 0x81, 0x7F, 63, 1882},
                      Lookup{"Trail7E", 0x81, 0x7E, 62, 1866},
                      Lookup{"Trail80", 0x81, 0x80, 64, 1898},
                      Lookup{"LastWide", 0xFE, 0xFE, 24065, 385914},
                      Lookup{"TrailBelowRange", 0x81, 0x3F, -1, -1},
                      Lookup{"TrailFF", 0x81, 0xFF, -1, -1},
                      Lookup{"LeadFFLiesBehindTheTable", 0xFF, 0x40, 24066, -1},
                      Lookup{"Lead80", 0x80, 0x40, -1, -1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(GlyphTableFile, LastWideSlotEndsAtThePadding)
{
    // The last wide slot ends exactly where the two padding bytes begin.
    EXPECT_EQ(WideGlyphOffset(ranges(), 0xFE, 0xFE) + int32_t(WideBytes), 385930);
}

TEST_F(GlyphTableFile, LookupsStayInsideAShorterTable)
{
    // A header whose length leaves room for the narrow glyphs and ten wide ones.
    QByteArray shortTable = sTable.left(874 + 160);
    const uint32_t length = uint32_t(shortTable.size());
    for (int i = 0; i < 4; ++i)
        shortTable[i] = char(length >> (8 * i));
    const Ranges r = ReadRanges(reinterpret_cast<const uint8_t *>(shortTable.constData()));
    // Index 9 ends at 1034, the shortened length; index 10 would run 16 bytes past it and is
    // refused.
    EXPECT_EQ(WideGlyphOffset(r, 0x81, 0x49), 874 + 144);
    EXPECT_EQ(WideGlyphOffset(r, 0x81, 0x4A), -1);
    EXPECT_EQ(WideGlyphOffset(r, 0xB0, 0xA1), -1);
    EXPECT_EQ(NarrowGlyphOffset(r, 0x80), 865);
}

// Code 0x21 is an exclamation mark only when each byte is read least significant bit first.
TEST_F(GlyphTableFile, BitsRunLeastSignificantFirst)
{
    const uint8_t *glyph = narrow(0x21);
    const InkBox box = narrowInk(0x21);
    EXPECT_EQ(box.firstColumn, 2);
    EXPECT_EQ(box.lastColumn, 2);
    EXPECT_EQ(box.lastRow, 9); // the dot, standing on the baseline
    // Row 8 in the same column is blank, separating the vertical stroke from the dot on row 9.
    EXPECT_FALSE(GlyphInk(glyph, NarrowWidth, 8, 2));
    for (int row = box.firstRow; row <= 7; ++row)
        EXPECT_TRUE(GlyphInk(glyph, NarrowWidth, row, 2)) << row;
    EXPECT_GE(7 - box.firstRow, 3); // a stroke, not a dot
}

TEST_F(GlyphTableFile, BlankSlotsAreZero)
{
    const auto zero = [](const uint8_t *glyph, uint32_t bytes) {
        return std::all_of(glyph, glyph + bytes, [](uint8_t b) { return b == 0; });
    };
    EXPECT_TRUE(zero(narrow(0x7F), NarrowBytes));
    // Trail 0x7F has a slot in every lead but no character, so it must be blank.
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
        EXPECT_TRUE(zero(wide(lead << 8 | 0x7F), WideBytes)) << std::hex << lead;
    // Ideographic space; user-defined codes; code page 936 leaves 0xA2E3 empty; 0xA9F0 has no
    // character in any edition of GB 18030; 0xD7FA lies behind the last GB 2312 ideograph.
    for (const unsigned code : {0xA1A1u, 0xAAA1u, 0xF8A1u, 0xA140u, 0xA2E3u, 0xA9F0u, 0xD7FAu})
        EXPECT_TRUE(zero(wide(code), WideBytes)) << std::hex << code;
}

TEST_F(GlyphTableFile, SpareBitsOfEveryWideGlyphAreZero)
{
    int spare = 0;
    // Bits past WideWidth * WideRows in each slot are spare; keeping them zero also stops Ink from
    // seeing phantom rows below the cell.
    for (uint32_t i = 0; i < WideCount; ++i) {
        const uint8_t *glyph = table() + WideGlyphsOffset + i * WideBytes;
        for (uint32_t k = WideWidth * WideRows; k < WideBytes * 8; ++k)
            spare += GlyphBit(glyph, k);
    }
    EXPECT_EQ(spare, 0);
}

TEST_F(GlyphTableFile, InkCountsLieInTheExpectedRange)
{
    int narrowGlyphs = 0;
    for (unsigned c = 0x21; c <= 0x80; ++c)
        narrowGlyphs += narrowInk(uint8_t(c)).count > 0;
    // Of the 96 narrow codes, 0x21 through 0x80, only the blank 0x7F lacks ink.
    EXPECT_EQ(narrowGlyphs, 95); // all but 0x7F

    int wideGlyphs = 0;
    for (uint32_t i = 0; i < WideCount; ++i)
        wideGlyphs += Ink(table() + WideGlyphsOffset + i * WideBytes, WideBytes, WideWidth).count > 0;
    // At most the 21,890 codes with a character; the fonts lack a few dozen of them.
    EXPECT_LE(wideGlyphs, 21890);
    EXPECT_GE(wideGlyphs, 21800);
}

TEST_F(GlyphTableFile, NarrowGlyphsStandOnRowNine)
{
    // Capitals and digits stand on row 9 and start on row 2 or 3; x-height letters start on row 5,
    // and descenders reach row 11.
    for (const char c : std::string("ABHMXZ0123456789")) {
        const InkBox box = narrowInk(uint8_t(c));
        EXPECT_EQ(box.lastRow, 9) << c;
        EXPECT_GE(box.firstRow, 2) << c;
        EXPECT_LE(box.firstRow, 3) << c;
    }
    for (const char c : std::string("acemnorsuvwxz"))
        EXPECT_EQ(narrowInk(uint8_t(c)).firstRow, 5) << c;
    for (const char c : std::string("gjpqy"))
        EXPECT_EQ(narrowInk(uint8_t(c)).lastRow, 11) << c;
    const InkBox euro = narrowInk(0x80);
    EXPECT_GT(euro.count, 0);
    EXPECT_EQ(euro.lastRow, 9);
}

TEST_F(GlyphTableFile, IdeographsFillTheWholeCell)
{
    InkBox all;
    // Leads 0xB0 through 0xF7 with trails 0xA1 through 0xFE form the ideograph block; the union of
    // their boxes, skipping blank slots, must cover rows and columns 0 to 10.
    for (unsigned lead = 0xB0; lead <= 0xF7; ++lead) {
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
            const InkBox box = wideInk(lead << 8 | trail);
            if (box.count == 0)
                continue;
            all.firstRow = std::min(all.firstRow, box.firstRow);
            all.lastRow = std::max(all.lastRow, box.lastRow);
            all.firstColumn = std::min(all.firstColumn, box.firstColumn);
            all.lastColumn = std::max(all.lastColumn, box.lastColumn);
        }
    }
    EXPECT_EQ(all.firstRow, 0);
    EXPECT_EQ(all.lastRow, 10);
    EXPECT_EQ(all.firstColumn, 0);
    EXPECT_EQ(all.lastColumn, 10);
    // 中 has its long vertical stroke from the top row to the bottom one.
    const InkBox zhong = wideInk(0xD6D0);
    EXPECT_EQ(zhong.firstRow, 0);
    EXPECT_EQ(zhong.lastRow, 10);
}

TEST_F(GlyphTableFile, Gb18030AdditionsHaveGlyphs)
{
    // ǹ, an ideographic description character, CJK radicals, one of the later-edition forms.
    for (const unsigned code : {0xA8BFu, 0xA989u, 0xA98Au, 0xFE50u, 0xFE59u, 0xFE80u, 0xFE9Fu})
        EXPECT_GT(wideInk(code).count, 0) << std::hex << code;
}

} // namespace
} // namespace lw
