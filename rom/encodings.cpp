/*
 * Turns colour texts and strings into the cartridge's field forms, and RomWriter writes fields
 * into a byte buffer. Both text length and text bytes come from the GBK form, so AppendTextField
 * measures with AnsiLength and writes with TextToAnsiBytes. The Append methods share
 * AppendLittleEndian for the bytes and Fail for the error message.
 */
#include "rom/encodings.h"

#include "model/numbertext.h"
#include "platform/gbk.h"
#include "rom/bgr555.h"

#include <algorithm>

namespace lw {

int32_t ParseColor(QStringView text)
{
    int32_t channels[3] = {};
    qsizetype start = 0;
    for (int part = 0; part < 3; ++part) {
        // start passes the end only after a part has reached the text's end: for "10,20", start is
        // 6 against a size of 5 when the third part begins.
        if (start > text.size())
            return 0; // fewer than three parts
        qsizetype comma = text.indexOf(u',', start);
        if (comma < 0)
            comma = text.size();
        const auto number = NumberFromText(text.sliced(start, comma - start), NumberTarget::Int16);
        if (!number || *number < 0)
            return 0;
        // Example: "300,0,0" gives red 255.
        channels[part] = std::min(*number, 255);
        start = comma + 1;
    }
    // Example: "1,2,3" gives 1 + 512 + 196608 = 197121.
    return channels[0] + 256 * channels[1] + 65536 * channels[2];
}

uint16_t ColorToBgr555(int32_t rgb)
{
    const auto bits = uint32_t(rgb);
    return Bgr555(int(bits & 0xFF), int(bits >> 8 & 0xFF), int(bits >> 16 & 0xFF));
}

int AnsiLength(QStringView text)
{
    return GbkLength(text);
}

QByteArray TextToAnsiBytes(QStringView text)
{
    if (text.isEmpty())
        return QByteArray(1, '\0');
    QByteArray bytes = GbkEncode(text);
    // Every GBK trail byte is 0x40 or more, so only whole one-byte characters go.
    qsizetype end = bytes.size();
    // The first byte is kept even when it is a space, so " " stays one byte while "a  " becomes
    // "a".
    while (end > 1 && static_cast<unsigned char>(bytes.at(end - 1)) <= 32)
        --end;
    bytes.truncate(end);
    return bytes;
}

RomWriter::RomWriter(QByteArray &buffer)
    : mBuffer(buffer)
{}

void RomWriter::AppendLittleEndian(uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        mBuffer.append(char(value >> (8 * i) & 0xFF));
}

bool RomWriter::Fail(qint64 value, const char *what, const char *field)
{
    const QString message = QStringLiteral("%1 %2 cannot be written as a %3")
                                .arg(what ? QString::fromUtf8(what) : QStringLiteral("value"))
                                .arg(value)
                                .arg(QLatin1StringView(field));
    // Later failures keep the first message, which is the one the build reports.
    if (mError.isEmpty())
        mError = message;
    return false;
}

// A 2-byte field of value mod modulus; a negative value only as a multiple of the modulus.
bool RomWriter::Append16Modulo(qint64 value, qint64 modulus, const char *what, const char *field)
{
    // With modulus 65536: 70000 writes 4464, -65536 writes 0 and -1 fails.
    if (value < 0 && value % modulus != 0)
        return Fail(value, what, field);
    AppendLittleEndian(value < 0 ? 0 : uint32_t(value % modulus), 2);
    return true;
}

bool RomWriter::Append16(qint64 value, const char *what)
{
    return Append16Modulo(value, qint64(layout::MaxField16) + 1, what, "16-bit field");
}

bool RomWriter::Append32(qint64 value, const char *what)
{
    if (value < 0)
        return Fail(value, what, "32-bit offset");
    // The mask keeps the low 32 bits of values of 2^32 and more.
    AppendLittleEndian(uint32_t(uint64_t(value) & 0xFFFFFFFFu), 4);
    return true;
}

bool RomWriter::AppendMusicNumber(qint64 value, const char *what)
{
    return Append16Modulo(value, 256, what, "music number");
}

void RomWriter::AppendTextField(QString &text)
{
    const qsizetype start = mBuffer.size();
    // The zeros are laid first, so the text bytes are copied over the front of the field and its
    // rest stays zero.
    mBuffer.append(TextFieldBytes, '\0');
    if (text.isEmpty())
        return;

    // Every character takes at least one byte, so a text of more than 64 characters is
    // shortened below 65 in any case: cut it there first, then one character at a time (a
    // surrogate pair counts as one character).
    const auto chop = [&text](qsizetype keepCharacters) {
        qsizetype units = 0;
        for (qsizetype kept = 0; kept < keepCharacters && units < text.size(); ++kept)
            units += (text.at(units).isHighSurrogate() && units + 1 < text.size()
                      && text.at(units + 1).isLowSurrogate()) ? 2 : 1;
        text.truncate(units);
    };
    if (text.size() > TextFieldBytes)
        chop(TextFieldBytes + 1);
    // A surrogate pair is removed whole; leaving a lone high surrogate would encode as "?" and
    // still count a byte.
    while (AnsiLength(text) >= TextFieldBytes) {
        const bool pair = text.size() >= 2 && text.back().isLowSurrogate()
                          && text.at(text.size() - 2).isHighSurrogate();
        text.chop(pair ? 2 : 1);
    }
    if (text.isEmpty())
        return;
    // The loop leaves at most 63 bytes, so at least one zero byte ends the field. Trailing spaces
    // trimmed here stay in the caller's text.
    const QByteArray bytes = TextToAnsiBytes(text);
    std::copy(bytes.cbegin(), bytes.cend(), mBuffer.begin() + start);
}

void RomWriter::AppendBytes(QByteArrayView bytes)
{
    mBuffer.append(bytes);
}

} // namespace lw
