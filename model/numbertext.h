#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace lw {

// What a number read from text must fit.
enum class NumberTarget {
    Int32, // every number field, typed or stored
    Int16, // the channels of a colour text
};

// The one rule by which a typed or stored text becomes a number:
// - spaces and tabs around the text are ignored (the ideographic space U+3000 is not a blank);
// - then an optional "+" or "-", decimal digits, and an optional "." with more digits; at least
//   one digit in all ("12.", ".5" and "007" are numbers; "1e3", "0x10", "1,000" and "- 5" are not);
// - a fraction is rounded to the nearest whole number, a half to the even one (12.5 -> 12);
// - the rounded number must fit the target.
// Anything else, an empty or blank text included, gives no number.
std::optional<int32_t> NumberFromText(QStringView text, NumberTarget target = NumberTarget::Int32);

// The same rule over single-byte text such as a field of a book file. A byte of 0x80 or above
// never belongs to a number, so this agrees with decoding the bytes first.
std::optional<int32_t> NumberFromAscii(QByteArrayView text, NumberTarget target = NumberTarget::Int32);

// Decimal, "-" before a negative number, no blank and no leading zero.
QString NumberToText(qint64 value);
// The same digits as single-byte text.
QByteArray NumberToAscii(qint64 value);
// Appends them to out.
void AppendNumberAscii(QByteArray &out, qint64 value);

} // namespace lw
