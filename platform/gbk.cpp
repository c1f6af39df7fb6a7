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

// Unicode's default-ignorable code points (soft hyphen, zero-width space, byte order mark,
// variation selectors, ...). GBK has none of them, and ICU skips them instead of writing its
// substitute, so they are found here and written as "?" like every other missing character.
bool IsDefaultIgnorable(char32_t c)
{
    if (c < 0xAD)
        return false;
    return c == 0xAD || c == 0x34F || c == 0x61C || (c >= 0x115F && c <= 0x1160)
           || (c >= 0x17B4 && c <= 0x17B5) || (c >= 0x180B && c <= 0x180F)
           || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E)
           || (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F)
           || c == 0xFEFF || c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFF8)
           || (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A)
           || (c >= 0xE0000 && c <= 0xE0FFF);
}

void AppendEncoded(QByteArray &out, QStringView text)
{
    if (text.isEmpty())
        return;
    // The ICU-backed converter writes "?" for the other characters that GBK lacks.
    QByteArray bytes = Encoder().encode(text);
    // Code page 936 maps U+F8F5 to the single byte 0xFF, the book file's field separator.
    // 0xFF is never a lead or trail byte, so every 0xFF here stands for that one character:
    // write it as "?" so that a saved text always reads back as one field.
    bytes.replace('\xFF', '?');
    out.append(bytes);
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
    // Runs between default-ignorable characters (and lone high surrogates) go to the converter
    // whole.
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        qsizetype units = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        // A high surrogate without its low one is no character; at the very end of the text
        // the converter would wait for the rest and write nothing.
        if (IsDefaultIgnorable(c) || (units == 1 && QChar::isHighSurrogate(c))) {
            AppendEncoded(out, text.sliced(run, i - run));
            out.append('?');
            run = i + units;
        }
        i += units;
    }
    AppendEncoded(out, text.sliced(run));
}

QString GbkDecode(QByteArrayView bytes)
{
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    const auto last = static_cast<unsigned char>(bytes.back());
    if (last < 0x81 || last > 0xFE)
        return Decoder().decode(bytes);
    // A lead byte at the very end may lack its trail byte, which the converter would drop
    // without a trace. A space is never a trail byte: behind such a lead byte it makes the
    // converter write U+FFFD, as for a broken pair anywhere else, and is then taken off.
    QByteArray padded(bytes.data(), bytes.size());
    padded.append(' ');
    QString text = Decoder().decode(padded);
    text.chop(1);
    return text;
}

int GbkLength(QStringView text)
{
    return int(GbkEncode(text).size());
}

} // namespace lw
