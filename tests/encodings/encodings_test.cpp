/*
 * Tests the encodings used when writing the ROM. ParseColor turns "r,g,b" text into r + 256·g +
 * 65536·b, and ColorToBgr555 packs that into 5 bits per channel. TextToAnsiBytes and AnsiLength
 * give the GBK bytes of a text. RomWriter appends little-endian number fields and fixed-size text
 * fields to a buffer, keeping the first failure. Number and text field cases run as parameterised
 * suites over one "head"-prefixed buffer each.
 */
#include "rom/encodings.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

QString Utf8(const char *text)
{
    return QString::fromUtf8(text);
}

QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

TEST(ParseColor, Texts)
{
    // Fields past the third are ignored, even non-numbers. A channel above 255 clamps to 255, but
    // 40000 makes the whole text 0 while 32767 still clamps. Any negative, missing or non-numeric
    // channel gives 0. Halves round to even: 1.5 and 2.5 both give 2.
    const struct
    {
        const char *text;
        int32_t rgb;
    } cases[] = {
        {"0,0,0", 0},
        {"255,255,255", 0xFFFFFF},
        {"1,2,3", 1 + 256 * 2 + 65536 * 3},
        {" 10 , 20 ,\t30 ", 10 + 256 * 20 + 65536 * 30},
        {"1,2,3,4", 1 + 256 * 2 + 65536 * 3},
        {"1,2,3,x", 1 + 256 * 2 + 65536 * 3},
        {"300,0,0", 255},
        {"1.5,0,0", 2},
        {"2.5,0,0", 2},
        {"1,2", 0},
        {"1,,3", 0},
        {"1,2,", 0},
        {"", 0},
        {"128", 0},
        {"-1,0,0", 0},
        {"0,0,-1", 0},
        {"40000,0,0", 0},
        {"32767,0,0", 255},
        {"red,0,0", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseColor(Utf8(c.text)), c.rgb) << c.text;
}

// Red fills the low five bits and blue the high ones. The expected values match rounding
// channel·31/255: 251,135,13 gives 30.5→31, 16.4→16 and 1.6→2.
TEST(ColorToBgr555, ChannelsAndExamples)
{
    const struct
    {
        const char *text;
        uint16_t bgr;
    } cases[] = {
        {"255,255,255", 0x7FFF}, {"255,0,0", 0x001F}, {"0,255,0", 0x03E0},
        {"0,0,255", 0x7C00},     {"128,128,128", 0x4210}, {"300,0,0", 0x001F},
        {"-1,0,0", 0},           {"no commas", 0},    {"4,5,12", 0x0400 | 0x0020 | 0},
        {"251,135,13", 31 | 16 << 5 | 2 << 10},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColorToBgr555(ParseColor(Utf8(c.text))), c.bgr) << c.text;
}

// Only trailing bytes up to the space are dropped, and the result is never empty. An empty or
// all-space text keeps one byte, "00" or "20" as the cases show.
TEST(TextToAnsiBytes, TrimsLowBytesAtTheEndOnly)
{
    const struct
    {
        const char *text;
        const char *hex;
    } cases[] = {
        {"", "00"},
        {"A", "41"},
        {"A  ", "41"},
        {"  A", "202041"},
        {"   ", "20"},
        {"\t", "09"},
        {"A\t\n\r ", "41"},
        {"A B", "412042"},
        {"\xE4\xB8\xAD ", "d6d0"},       // 中 then a space
        {"\xE3\x80\x80", "a1a1"},        // the ideographic space is a Chinese character here
        {"\xE0\xB8\x81", "3f"},          // lacking: "?"
        {"\xF0\x9F\x98\x80", "3f"},      // outside the BMP: one "?"
    };
    for (const auto &c : cases) {
        const QString text = Utf8(c.text);
        EXPECT_EQ(TextToAnsiBytes(text).toHex(), QByteArray(c.hex)) << c.text;
        // The output never exceeds the counted length, with at least one byte for empty text.
        EXPECT_LE(TextToAnsiBytes(text).size(), std::max(1, AnsiLength(text))) << c.text;
    }
    // The embedded NUL counts as a trailing low byte and is trimmed.
    EXPECT_EQ(TextToAnsiBytes(QStringView(u"A\0", 2)), QByteArray("A"));
}

TEST(AnsiLength, CountsGbkBytes)
{
    EXPECT_EQ(AnsiLength(u""), 0);
    EXPECT_EQ(AnsiLength(u"abc"), 3);
    // Two Chinese characters take two bytes each.
    EXPECT_EQ(AnsiLength(Utf8("\xE4\xB8\xAD\xE6\x96\x87")), 4);
    // A character GBK lacks and one outside the BMP each count as one "?" byte.
    EXPECT_EQ(AnsiLength(Utf8("\xE0\xB8\x81\xF0\x9F\x98\x80")), 2);
}

// ---- field writer ----

struct NumberFieldCase
{
    // Picks which RomWriter append method the case calls.
    enum Field { Sixteen, ThirtyTwo, Music } field;
    qint64 value;
    const char *hex; // nullptr: the writer fails
};

void PrintTo(const NumberFieldCase &c, std::ostream *os)
{
    // Indexed by the Field enum, so the order must match Sixteen, ThirtyTwo, Music.
    const char *fields[] = {"16-bit", "32-bit", "music"};
    *os << fields[c.field] << " " << c.value;
}

class NumberFieldTest : public testing::TestWithParam<NumberFieldCase>
{};

TEST_P(NumberFieldTest, WritesOrFails)
{
    const NumberFieldCase &c = GetParam();
    // The "head" prefix shows the writer appends, and that a failed append leaves the buffer
    // untouched.
    QByteArray buffer("head");
    RomWriter out(buffer);
    bool ok = false;
    switch (c.field) {
    case NumberFieldCase::Sixteen: ok = out.Append16(c.value, "X"); break;
    case NumberFieldCase::ThirtyTwo: ok = out.Append32(c.value, "offset"); break;
    case NumberFieldCase::Music: ok = out.AppendMusicNumber(c.value, "MidiId"); break;
    }
    if (c.hex) {
        EXPECT_TRUE(ok);
        EXPECT_FALSE(out.failed());
        EXPECT_EQ(buffer, "head" + Hex(c.hex));
    } else {
        EXPECT_FALSE(ok);
        EXPECT_TRUE(out.failed());
        EXPECT_TRUE(out.error().contains(QString::number(c.value))) << out.error().toStdString();
        EXPECT_EQ(buffer, QByteArray("head")); // nothing written
    }
}

using F = NumberFieldCase;
// 16-bit values wrap modulo 65536: 70000 is 0x1170, written "7011". Negatives pass only when their
// low 16 bits are zero, like -65536 or INT32_MIN. Music numbers keep only the low byte, so 300
// writes 0x2c. Negatives there pass only with a zero low byte, as -256 does.
INSTANTIATE_TEST_SUITE_P(
    Fields, NumberFieldTest,
    testing::Values(F{F::Sixteen, 0, "0000"}, F{F::Sixteen, 10, "0a00"},
                    F{F::Sixteen, 65535, "ffff"}, F{F::Sixteen, 65536 + 10, "0a00"},
                    F{F::Sixteen, 70000, "7011"}, F{F::Sixteen, -1, nullptr},
                    F{F::Sixteen, -65535, nullptr}, F{F::Sixteen, -65536, "0000"},
                    F{F::Sixteen, -131072, "0000"}, F{F::Sixteen, INT32_MIN, "0000"}, F{F::Sixteen, INT32_MIN + 1, nullptr},
                    F{F::ThirtyTwo, 0, "00000000"}, F{F::ThirtyTwo, 0x12345678, "78563412"},
                    F{F::ThirtyTwo, 4294967295, "ffffffff"}, F{F::ThirtyTwo, -1, nullptr},
                    F{F::Music, 255, "ff00"}, F{F::Music, 300, "2c00"}, F{F::Music, 0, "0000"},
                    F{F::Music, -1, nullptr}, F{F::Music, -256, "0000"},
                    F{F::Music, -257, nullptr}));

// The second failure must not replace the first message, which names the field and value.
TEST(RomWriter, KeepsTheFirstFailure)
{
    QByteArray buffer;
    RomWriter out(buffer);
    EXPECT_FALSE(out.Append16(-1, "X"));
    EXPECT_FALSE(out.AppendMusicNumber(-5, "MidiId"));
    EXPECT_TRUE(out.error().startsWith("X -1"));
}

struct TextFieldCase
{
    const char *name;
    QString text;
    QString kept;       // the text as the item keeps it
    QByteArray written; // the bytes before the zero fill
};

void PrintTo(const TextFieldCase &c, std::ostream *os)
{
    *os << c.name;
}

class TextFieldTest : public testing::TestWithParam<TextFieldCase>
{};

// The field always takes TextFieldBytes bytes ending in zero, and the text is shortened in place
// to what fits.
TEST_P(TextFieldTest, ShortensAndFills)
{
    const TextFieldCase &c = GetParam();
    QByteArray buffer("head");
    RomWriter out(buffer);
    QString text = c.text;
    out.AppendTextField(text);
    EXPECT_EQ(text, c.kept);
    ASSERT_EQ(buffer.size(), 4 + TextFieldBytes);
    QByteArray expected = "head" + c.written;
    expected.append(TextFieldBytes - c.written.size(), '\0');
    EXPECT_EQ(buffer, expected);
    EXPECT_EQ(buffer.back(), '\0');
}

QString Repeat(const char *utf8, int times)
{
    return QString::fromUtf8(utf8).repeated(times);
}

// The text keeps at most 63 bytes. Forty Chinese characters need 80, so only 31 (62 bytes) stay,
// since a 32nd would need 64. After 62 ASCII bytes a Chinese character would need two more, so it
// is dropped. Trailing spaces stay in the kept text but are not written.
INSTANTIATE_TEST_SUITE_P(
    Item, TextFieldTest,
    testing::Values(
        TextFieldCase{"Empty", "", "", QByteArray()},
        TextFieldCase{"Short", "AB", "AB", "AB"},
        TextFieldCase{"TrailingSpacesTrimmedNotShortened", "AB  ", "AB  ", "AB"},
        TextFieldCase{"Ascii63Kept", Repeat("a", 63), Repeat("a", 63), QByteArray(63, 'a')},
        TextFieldCase{"Ascii64LosesOne", Repeat("a", 64), Repeat("a", 63), QByteArray(63, 'a')},
        TextFieldCase{"Ascii70", Repeat("a", 70), Repeat("a", 63), QByteArray(63, 'a')},
        TextFieldCase{"Chinese40To31", Repeat("\xE4\xB8\xAD", 40), Repeat("\xE4\xB8\xAD", 31),
                      QByteArray("\xD6\xD0").repeated(31)},
        TextFieldCase{"AsciiThenChineseAtTheEdge", Repeat("a", 62) + Utf8("\xE4\xB8\xAD"),
                      Repeat("a", 62), QByteArray(62, 'a')},
        TextFieldCase{"NonBmpIsOneCharacter", Repeat("\xF0\x9F\x98\x80", 70),
                      Repeat("\xF0\x9F\x98\x80", 63), QByteArray(63, '?')},
        TextFieldCase{"VeryLong", Repeat("b", 100000), Repeat("b", 63), QByteArray(63, 'b')},
        // A lone surrogate is a character GBK lacks: one "?", counted like any other.
        TextFieldCase{"LoneSurrogate", Utf8("a") + QChar(0xD800), Utf8("a") + QChar(0xD800), "a?"},
        TextFieldCase{"LoneSurrogateAtTheEdge", Repeat("a", 63) + QChar(0xD800), Repeat("a", 63),
                      QByteArray(63, 'a')},
        TextFieldCase{"InvisibleCharactersCount", Repeat("\xE2\x80\x8B", 70),
                      Repeat("\xE2\x80\x8B", 63), QByteArray(63, '?')}),
    [](const testing::TestParamInfo<TextFieldCase> &info) { return info.param.name; });

} // namespace
} // namespace lw
