/*
 * Implements the single text-to-number rule over both UTF-16 and single-byte text by instantiating
 * ParseNumber for each character type. The number-to-text direction uses QString::number and
 * std::to_chars. ParseNumber trims blanks, reads a sign, whole digits and fraction digits, rounds
 * halves to even, and checks the target range in 64 bits.
 */
#include "model/numbertext.h"

#include <charconv>
#include <limits>

namespace lw {

namespace {

template<typename Char>
bool IsBlank(Char c)
{
    // Only space and tab count as blanks; any other whitespace makes the text fail.
    return c == Char(' ') || c == Char('\t');
}

template<typename Char>
bool IsDigit(Char c)
{
    // Bytes are compared as unsigned char, so a byte of 0x80 or above is never a digit.
    return c >= Char('0') && c <= Char('9');
}

// Reads the digits one by one, so that the half-way test is exact (no binary fraction involved).
template<typename Char>
std::optional<int32_t> ParseNumber(const Char *begin, const Char *end, NumberTarget target)
{
    while (begin != end && IsBlank(*begin))
        ++begin;
    while (end != begin && IsBlank(end[-1]))
        --end;

    const Char *p = begin;
    bool negative = false;
    // The sign must come directly before the digits, because blanks are trimmed only at the ends;
    // "- 5" fails at the leftover-character check.
    if (p != end && (*p == Char('+') || *p == Char('-'))) {
        negative = *p == Char('-');
        ++p;
    }

    // Any magnitude above this no longer fits a 32-bit target, whatever the fraction does.
    constexpr uint64_t Saturated = uint64_t(1) << 40;
    uint64_t magnitude = 0;
    int digits = 0;
    for (; p != end && IsDigit(*p); ++p, ++digits) {
        // Past 2^40 the magnitude stops growing, but digits are still counted. A long number
        // therefore stays far out of range without overflowing 64 bits.
        if (magnitude < Saturated)
            magnitude = magnitude * 10 + uint64_t(*p - Char('0'));
    }

    // The fraction: its first digit decides, unless it is 5 and nothing but zeros follows.
    int firstFraction = -1;
    bool restNonZero = false;
    if (p != end && *p == Char('.')) {
        ++p;
        for (; p != end && IsDigit(*p); ++p, ++digits) {
            const int d = int(*p - Char('0'));
            if (firstFraction < 0)
                firstFraction = d;
            else if (d != 0)
                restNonZero = true;
        }
    }
    // A leftover character, or no digit on either side of the point ("", "+", "."), gives no
    // number.
    if (p != end || digits == 0)
        return std::nullopt;

    bool roundUp = false;
    // Examples: 12.5 stays 12 (even), 13.5 becomes 14, 12.51 becomes 13 and 12.4999 stays 12.
    if (firstFraction > 5 || (firstFraction == 5 && restNonZero))
        roundUp = true;
    else if (firstFraction == 5)
        roundUp = (magnitude & 1) != 0; // exactly half: to the even neighbour
    if (roundUp)
        magnitude += 1;

    // Rounding acts on the magnitude before the sign, so -12.5 gives -12 and -13.5 gives -14.
    const int64_t value = negative ? -int64_t(magnitude) : int64_t(magnitude);
    const int64_t low = target == NumberTarget::Int16 ? std::numeric_limits<int16_t>::min()
                                                      : std::numeric_limits<int32_t>::min();
    const int64_t high = target == NumberTarget::Int16 ? std::numeric_limits<int16_t>::max()
                                                       : std::numeric_limits<int32_t>::max();
    // Example: "32767.5" for Int16 rounds up to 32768, since 32767 is odd, and fails; "-32768"
    // fits.
    if (value < low || value > high)
        return std::nullopt;
    return int32_t(value);
}

} // namespace

std::optional<int32_t> NumberFromText(QStringView text, NumberTarget target)
{
    return ParseNumber(text.utf16(), text.utf16() + text.size(), target);
}

std::optional<int32_t> NumberFromAscii(QByteArrayView text, NumberTarget target)
{
    const auto *data = reinterpret_cast<const unsigned char *>(text.data());
    return ParseNumber(data, data + text.size(), target);
}

QString NumberToText(qint64 value)
{
    return QString::number(value);
}

QByteArray NumberToAscii(qint64 value)
{
    QByteArray text;
    AppendNumberAscii(text, value);
    return text;
}

void AppendNumberAscii(QByteArray &out, qint64 value)
{
    // 24 bytes hold the longest qint64 text, "-9223372036854775808", which has 20 characters.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
}

} // namespace lw
