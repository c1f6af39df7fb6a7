#include "platform/gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace lw {

namespace {

// Opening an ICU converter costs far more than converting a short text, so each thread keeps
// one of each. Stateless: nothing carries over from one call to the next.
QStringEncoder &Encoder()
{
    thread_local QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    return encoder;
}

QStringDecoder &Decoder()
{
    thread_local QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    return decoder;
}

bool IsAscii(QStringView text)
{
    char16_t any = 0;
    for (QChar c : text)
        any |= c.unicode();
    return any < 0x80;
}

bool IsAscii(QByteArrayView bytes)
{
    unsigned char any = 0;
    for (char c : bytes)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

} // namespace

QByteArray GbkEncode(QStringView text)
{
    QByteArray bytes;
    GbkAppend(bytes, text);
    return bytes;
}

void GbkAppend(QByteArray &out, QStringView text)
{
    if (IsAscii(text)) {
        // ASCII is its own GBK form.
        const qsizetype start = out.size();
        out.resize(start + text.size());
        char *to = out.data() + start;
        for (QChar c : text)
            *to++ = char(c.unicode());
        return;
    }
    // The ICU-backed converter writes "?" for characters that GBK lacks.
    QByteArray bytes = Encoder().encode(text);
    // Code page 936 maps U+F8F5 to the single byte 0xFF, the book file's field separator.
    // 0xFF is never a lead or trail byte, so every 0xFF here stands for that one character:
    // write it as "?" so that a saved text always reads back as one field.
    bytes.replace('\xFF', '?');
    out.append(bytes);
}

QString GbkDecode(QByteArrayView bytes)
{
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    return Decoder().decode(bytes);
}

int GbkLength(QStringView text)
{
    return int(GbkEncode(text).size());
}

} // namespace lw
