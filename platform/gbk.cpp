#include "platform/gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace lw {

QByteArray GbkEncode(const QString &text)
{
    // The ICU-backed converter writes "?" for characters that GBK lacks.
    QStringEncoder encoder("GBK");
    QByteArray bytes = encoder.encode(text);
    // Code page 936 maps U+F8F5 to the single byte 0xFF, the book file's field separator.
    // 0xFF is never a lead or trail byte, so every 0xFF here stands for that one character:
    // write it as "?" so that a saved text always reads back as one field.
    bytes.replace('\xFF', '?');
    return bytes;
}

QString GbkDecode(const QByteArray &bytes)
{
    QStringDecoder decoder("GBK");
    return decoder.decode(bytes);
}

int GbkLength(const QString &text)
{
    return int(GbkEncode(text).size());
}

} // namespace lw
