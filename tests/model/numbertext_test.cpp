/*
 * Checks conversion between decimal text and 32- or 16-bit integers. NumberFromText reads a
 * QString and NumberFromAscii a byte view, and one table of cases runs through both so they keep a
 * single rule. NumberToText and NumberToAscii write numbers back. Reading allows surrounding
 * spaces and tabs and one sign, and rounds a fraction to the nearest integer with halves going to
 * the even neighbour. Text that is no number, or whose rounded value is outside the target's
 * range, yields std::nullopt.
 */
#include "model/numbertext.h"

#include <gtest/gtest.h>

#include <optional>

namespace lw {
namespace {

// One table row: the text, the integer width it must fit, and the expected value, which is
// std::nullopt when the text is no number or does not fit.
struct NumberCase
{
    const char *text;
    NumberTarget target;
    std::optional<int32_t> expected;
};

// Test names stay plain ASCII: other bytes are shown as hex.
void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << '"';
    // GoogleTest prints each parameter with this, so a failing case shows its text. Bytes outside
    // 33 to 126, space included, appear as hex in angle brackets; a tab, for example, shows as
    // <9>.
    for (const char *p = c.text; *p; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte > 32 && byte < 127)
            *os << *p;
        else
            *os << "<" << std::hex << int(byte) << std::dec << ">";
    }
    *os << '"' << (c.target == NumberTarget::Int16 ? " as int16" : "");
}

class NumberFromTextTest : public testing::TestWithParam<NumberCase>
{};

// The text and the byte form follow the same rule.
TEST_P(NumberFromTextTest, ReadsAsTextAndAsBytes)
{
    const NumberCase &c = GetParam();
    // Both readers must give the same answer for the same text: the UTF-8 text is decoded for the
    // QString form and passed as raw bytes to the byte form.
    EXPECT_EQ(NumberFromText(QString::fromUtf8(c.text), c.target), c.expected);
    EXPECT_EQ(NumberFromAscii(QByteArrayView(c.text), c.target), c.expected);
}

constexpr auto I32 = NumberTarget::Int32;
constexpr auto I16 = NumberTarget::Int16;

// Range is checked after rounding. 2147483647.5 rounds to the even 2147483648 and overflows, while
// -2147483648.5 rounds to the even -2147483648 and fits; 32767.5 likewise becomes 32768, too large
// for Int16. Fractions are compared exactly, so the long 12.4999... still rounds down and
// 12.5000...1 rounds up.
INSTANTIATE_TEST_SUITE_P(
    Rule, NumberFromTextTest,
    testing::Values(
        // plain numbers, signs, blanks
        NumberCase{"0", I32, 0}, NumberCase{"255", I32, 255}, NumberCase{"-17", I32, -17},
        NumberCase{"+17", I32, 17}, NumberCase{"007", I32, 7}, NumberCase{"-0", I32, 0},
        NumberCase{"  12  ", I32, 12}, NumberCase{"\t12\t", I32, 12}, NumberCase{" -3 ", I32, -3},
        // fractions: nearest, a half to the even neighbour, exact decimal comparison
        NumberCase{"12.6", I32, 13}, NumberCase{"12.5", I32, 12}, NumberCase{"13.5", I32, 14},
        NumberCase{"12.4999999999999999999", I32, 12}, NumberCase{"12.5000000000000000001", I32, 13},
        NumberCase{"12.50000", I32, 12}, NumberCase{"-12.5", I32, -12}, NumberCase{"-13.5", I32, -14},
        NumberCase{"-12.6", I32, -13}, NumberCase{"0.5", I32, 0}, NumberCase{"1.5", I32, 2},
        NumberCase{"12.", I32, 12}, NumberCase{".5", I32, 0}, NumberCase{".6", I32, 1},
        // range of the 32-bit target, rounding included
        NumberCase{"2147483647", I32, 2147483647}, NumberCase{"2147483648", I32, std::nullopt},
        NumberCase{"-2147483648", I32, INT32_MIN}, NumberCase{"-2147483649", I32, std::nullopt},
        NumberCase{"2147483647.4", I32, 2147483647}, NumberCase{"2147483647.5", I32, std::nullopt},
        NumberCase{"-2147483648.5", I32, INT32_MIN}, NumberCase{"-2147483648.51", I32, std::nullopt},
        NumberCase{"99999999999999999999999", I32, std::nullopt},
        // range of the 16-bit target
        NumberCase{"32767", I16, 32767}, NumberCase{"32768", I16, std::nullopt},
        NumberCase{"-32768", I16, -32768}, NumberCase{"40000", I16, std::nullopt},
        NumberCase{"32767.5", I16, std::nullopt}, NumberCase{"40000", I32, 40000},
        // not numbers
        NumberCase{"", I32, std::nullopt}, NumberCase{"   ", I32, std::nullopt},
        NumberCase{"-", I32, std::nullopt}, NumberCase{".", I32, std::nullopt},
        NumberCase{"12abc", I32, std::nullopt}, NumberCase{"abc", I32, std::nullopt},
        NumberCase{"1 2", I32, std::nullopt}, NumberCase{"- 5", I32, std::nullopt},
        NumberCase{"1e3", I32, std::nullopt}, NumberCase{"0x10", I32, std::nullopt},
        NumberCase{"1,000", I32, std::nullopt}, NumberCase{"1.2.3", I32, std::nullopt},
        NumberCase{"--1", I32, std::nullopt}, NumberCase{"\n1", I32, std::nullopt},
        // U+3000 (ideographic space) is not a blank; full-width digits are not digits
        NumberCase{"\xE3\x80\x80" "1", I32, std::nullopt}, NumberCase{"\xEF\xBC\x91", I32, std::nullopt}));

TEST(NumberFromText, NulInsideIsNotANumber)
{
    // The explicit length keeps the NUL inside the view, so "1" followed by NUL must be refused
    // rather than read as 1.
    EXPECT_EQ(NumberFromAscii(QByteArrayView("1\0", 2)), std::nullopt);
    EXPECT_EQ(NumberFromText(QStringView(u"1\0", 2)), std::nullopt);
}

TEST(NumberFromText, GbkBytesAreNeverDigits)
{
    // "１" (full-width one) in GBK is A3 B1.
    EXPECT_EQ(NumberFromAscii(QByteArrayView("\xA3\xB1")), std::nullopt);
}

TEST(NumberToText, DecimalWithMinusAndNoBlank)
{
    // Each value is paired with the exact text expected: decimal digits, a leading minus for
    // negatives, no blanks.
    const struct
    {
        qint64 value;
        const char *text;
    } cases[] = {{0, "0"}, {255, "255"}, {-1, "-1"}, {INT32_MIN, "-2147483648"},
                 {INT32_MAX, "2147483647"}};
    for (const auto &c : cases) {
        EXPECT_EQ(NumberToText(c.value), QLatin1StringView(c.text));
        EXPECT_EQ(NumberToAscii(c.value), QByteArray(c.text));
        // Reading the written text must give the value back, so writing and reading agree on the
        // format even at both 32-bit limits.
        EXPECT_EQ(NumberFromText(NumberToText(c.value)), c.value);
    }
}

} // namespace
} // namespace lw
