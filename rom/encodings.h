#pragma once

#include "engine/common/booklayout.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace lw {

// ---- colours ----

// The RGB integer of a colour text "r,g,b": R + 256*G + 65536*B. Each of the first three
// comma-separated parts is read by the shared number rule as a 16-bit number; parts after the
// third are ignored and a channel above 255 counts as 255. Fewer than three parts, a part that
// is not a number or a negative channel give 0 (black). Never fails.
int32_t ParseColor(QStringView text);

// The 15-bit BGR555 value (0..32767) of an RGB integer: each channel c scaled to
// c * 31 / 255 rounded to nearest; red in bits 0-4, green 5-9, blue 10-14.
uint16_t ColorToBgr555(int32_t rgb);

// ---- texts ----

// Byte length of the text's GBK form (a character that GBK lacks counts as its one "?").
int AnsiLength(QStringView text);

// The bytes a text field receives for a text, at least one: the GBK form, then the bytes of
// value 32 or less (spaces, control characters) removed from its end, but never the first byte.
// An empty text gives the single byte 0.
QByteArray TextToAnsiBytes(QStringView text);

// Size of the text field of an item record: at most 63 text bytes, then zeros.
constexpr int TextFieldBytes = int(layout::TextFieldBytes);

// ---- field writer ----

// Lays the numbers and texts of the cartridge image into a byte buffer, little-endian.
// A value that a field cannot take makes the writer fail: the method returns false, writes
// nothing and keeps the first failure's message in error(); the build must then stop.
//
//   RomWriter out(image);
//   if (!out.Append16(item.X, "X") || ...)
//       return Fail(out.error());
class RomWriter
{
public:
    // Appends to the buffer, which must outlive the writer.
    explicit RomWriter(QByteArray &buffer);

    // 16-bit field: 0..65535 exactly, larger values modulo 65536. A negative value fails,
    // except a negative multiple of 65536, which is written as 0.
    [[nodiscard]] bool Append16(qint64 value, const char *what = nullptr);

    // 32-bit field of an offset: values from 0 are written modulo 2^32; a negative one fails.
    [[nodiscard]] bool Append32(qint64 value, const char *what = nullptr);

    // Music-number field: low byte value mod 256, high byte 0. A negative value fails, except
    // a negative multiple of 256, which is written as 0.
    [[nodiscard]] bool AppendMusicNumber(qint64 value, const char *what = nullptr);

    // Text field of an item: 64 bytes. A text whose GBK form is 64 bytes or more first loses
    // its last character, again and again, until it fits; the shortened text stays in `text`,
    // which is why the item's own Text is passed. An empty text gives 64 zero bytes.
    void AppendTextField(QString &text);

    // Bytes as they are (a resource, a raster record).
    void AppendBytes(QByteArrayView bytes);

    bool failed() const { return !mError.isEmpty(); }
    // The message of the first failure; empty while none happened.
    const QString &error() const { return mError; }

private:
    void AppendLittleEndian(uint32_t value, int bytes);
    bool Append16Modulo(qint64 value, qint64 modulus, const char *what, const char *field);
    bool Fail(qint64 value, const char *what, const char *field);

    QByteArray &mBuffer;
    QString mError;
};

} // namespace lw
