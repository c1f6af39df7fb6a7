// Converts one of the engine's built-in pictures, a 240 x 160 picture file, into the block the
// engine image carries: a 32-bit width and a 32-bit height, then the pixels of its raster record.
//
//   leafwork_builtin_picture <picture file> <output>

#include "engine/common/booklayout.h"
#include "rom/picture.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

namespace {

void AppendLe32(QByteArray &bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.append(char(value >> (8 * i)));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: leafwork_builtin_picture <picture file> <output>\n");
        return 2;
    }
    const QByteArray record = lw::PictureToRaster(QString::fromLocal8Bit(argv[1]));
    constexpr qsizetype pixelBytes = lw::layout::LogoBytes;
    const auto field = [&](int at) { return uint8_t(record[at]) | uint8_t(record[at + 1]) << 8; };
    if (record.size() != lw::layout::RasterHeaderBytes + pixelBytes || field(0) != lw::layout::ScreenWidth
        || field(2) != lw::layout::ScreenHeight) {
        std::fprintf(stderr, "leafwork_builtin_picture: %s is not a 240 x 160 picture\n", argv[1]);
        return 1;
    }
    QByteArray block;
    AppendLe32(block, lw::layout::ScreenWidth);
    AppendLe32(block, lw::layout::ScreenHeight);
    block.append(record.mid(lw::layout::RasterHeaderBytes));

    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(block) != block.size()) {
        std::fprintf(stderr, "leafwork_builtin_picture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
