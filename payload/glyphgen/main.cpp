// glyphgen: writes the glyph table (resource ZIMO) from two bitmap fonts.
// Usage: glyphgen <6x12 font> <wide font> <output file> [--list]

#include "engine/common/glyphtable.h"
#include "payload/glyphgen/bitmapfont.h"
#include "payload/glyphgen/gbkcharacters.h"
#include "payload/glyphgen/glyphtablebuilder.h"
#include "platform/atomicfile.h"

#include <QString>

#include <cstdio>

namespace {

using namespace lw::glyphgen;

// Every failure path uses this as a single return: it prints the message to stderr with the tool's
// prefix and gives exit status 1.
int Fail(const QString &message)
{
    std::fprintf(stderr, "glyphgen: %s\n", qPrintable(message));
    return 1;
}

// Each code prints as a space and four hex digits, lead byte first: 0xA1A2 gives " A1A2", and the
// narrow code 0x41 gives " 0041".
QString Codes(const QList<uint16_t> &codes)
{
    QString text;
    for (const uint16_t code : codes)
        text += QString::asprintf(" %02X%02X", code >> 8, code & 0xFF);
    return text;
}

// The fonts must be the ones whose cells the table is laid out for.
QString CheckFonts(const BitmapFont &narrow, const BitmapFont &wide)
{
    // NarrowCell is 6 pixels wide and 12 rows tall, so glyphs from a font of any other size would
    // not line up with the table's layout.
    if (narrow.cellWidth() != 6 || narrow.cellHeight() != 12)
        return QStringLiteral("the narrow font is not a 6 x 12 font");
    // NarrowCharacter maps code 0x80 to U+20AC, so a font without the euro sign would leave that
    // cell empty.
    if (!narrow.hasCharacter(0x20AC) || !narrow.hasCharacter('A'))
        return QStringLiteral("the narrow font has no euro sign: use the ISO 10646 6x12.pcf.gz");
    FontGlyph ideograph;
    // U+4E2D serves as a sample ideograph. With top 10 and WideCell's baseline row 9, PackGlyph's
    // rowBase is 9 + 1 - 10 = 0, so the 11 rows fill cell rows 0 to 10 without being moved.
    if (!wide.glyph(0x4E2D, &ideograph) || ideograph.advance != 12 || ideograph.width != 11
        || ideograph.rows != 11 || ideograph.top != 10 || ideograph.left != 0)
        return QStringLiteral("the wide font has no 11 x 11 ideographs on a 12-pixel advance");
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4)
        return Fail(QStringLiteral("usage: glyphgen <6x12 font> <wide font> <output> [--list]"));
    const QString narrowPath = QString::fromLocal8Bit(argv[1]);
    const QString widePath = QString::fromLocal8Bit(argv[2]);
    const QString outputPath = QString::fromLocal8Bit(argv[3]);
    // "--list" is recognised only as the fourth argument, and any other extra arguments are
    // ignored.
    const bool list = argc > 4 && QByteArray(argv[4]) == "--list";

    BitmapFont narrow;
    BitmapFont wide;
    QString error;
    // The second open runs only after the first succeeds, so error holds the message of whichever
    // open failed.
    if (!narrow.open(narrowPath, &error) || !wide.open(widePath, &error))
        return Fail(error + QStringLiteral(" (Debian packages xfonts-base and xfonts-wqy)"));
    error = CheckFonts(narrow, wide);
    if (!error.isEmpty())
        return Fail(error);
    GbkCharacters characters;
    if (!characters.isValid())
        return Fail(QStringLiteral("this Qt has no GBK or GB18030 converter (ICU)"));

    GlyphTableReport report;
    const QByteArray table = BuildGlyphTable(narrow, wide, characters, &report);
    if (table.size() != qsizetype(lw::glyphs::TableLength))
        return Fail(QStringLiteral("table has %1 bytes").arg(table.size()));

    // The table is written atomically, so a failed run leaves any earlier output file as it was.
    if (!lw::WriteFileAtomically(outputPath, table, &error))
        return Fail(error);

    // The summary is always printed. Blank glyphs are not counted here and appear only in the
    // --list output.
    std::printf("glyphgen: %lld bytes, ink in %d of %u narrow and %d of %u wide glyphs; "
                "%lld characters not in the fonts, %lld moved into the cell, %lld cut\n",
                static_cast<long long>(table.size()), report.narrowInk, lw::glyphs::NarrowCount,
                report.wideInk, lw::glyphs::WideCount,
                static_cast<long long>(report.missing.size()),
                static_cast<long long>(report.moved.size()),
                static_cast<long long>(report.cut.size()));
    if (list) {
        std::printf("not in the fonts:%s\n", qPrintable(Codes(report.missing)));
        std::printf("blank glyphs:%s\n", qPrintable(Codes(report.blank)));
        std::printf("moved:%s\n", qPrintable(Codes(report.moved)));
        std::printf("cut:%s\n", qPrintable(Codes(report.cut)));
    }
    return 0;
}
