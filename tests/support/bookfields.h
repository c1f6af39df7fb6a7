#pragma once
// Book file bytes as tests write them: "|" stands for the field separator 0xFF.

#include <QByteArray>

namespace lw::test {

inline QByteArray Fields(const char *text)
{
    QByteArray bytes(text);
    bytes.replace('|', '\xFF');
    return bytes;
}

// The example book file: one page with one item.
inline constexpr char ExampleFile[] = "255|0|0|1|10|20|0|0|0|0,0,0|Hi|C:\\p.bmp|1";

} // namespace lw::test
