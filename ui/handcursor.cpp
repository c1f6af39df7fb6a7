#include "ui/handcursor.h"

#include <QBitmap>
#include <QImage>

namespace lw {

namespace {

// X black, o white, anything else transparent. Rows shorter than 32 are transparent beyond.
const char *const HandRows[] = {
    ".....XX",
    "....XooX",
    "....XooX",
    "....XooX",
    "....XooX",
    "....XooXXX",
    "....XooXooXXX",
    "....XooXooXooXX",
    "....XooXooXooXoX",
    ".XX.XooXooXooXoX",
    "XooXXooooooooXoX",
    "XoooXooooooooooX",
    ".XooXooooooooooX",
    "..XoooooooooooooX",
    "..XoooooooooooooX",
    "...XooooooooooooX",
    "...XoooooooooooX",
    "....XooooooooooX",
    "....XooooooooooX",
    ".....XooooooooX",
    ".....XooooooooX",
    ".....XXXXXXXXXX",
};

constexpr int Side = 32;

} // namespace

QCursor HandCursor()
{
    // QCursor's two bitmaps: a set mask bit is opaque; then a set image bit is black, else white.
    QImage colour(Side, Side, QImage::Format_MonoLSB);
    QImage mask(Side, Side, QImage::Format_MonoLSB);
    // Index 1 is color1 of a bitmap, the set bit.
    const QList<QRgb> table{qRgb(255, 255, 255), qRgb(0, 0, 0)};
    colour.setColorTable(table);
    mask.setColorTable(table);
    colour.fill(0);
    mask.fill(0);
    int y = 0;
    for (const char *row : HandRows) {
        for (int x = 0; row[x] != '\0' && x < Side; ++x) {
            if (row[x] == 'X' || row[x] == 'o')
                mask.setPixel(x, y, 1);
            if (row[x] == 'X')
                colour.setPixel(x, y, 1);
        }
        ++y;
    }
    return QCursor(QBitmap::fromImage(colour), QBitmap::fromImage(mask), 5, 0);
}

} // namespace lw
