// The problem list and the cartridge builder on random books, logos and pictures: whatever the
// check lets through the builder builds, whatever the builder refuses the check stops, and every
// image built meets what the engine relies on without checking it.
#include "engine/common/booklayout.h"
#include "engine/logic/bookindex.h"
#include "platform/resources.h"
#include "rom/makerom.h"
#include "rom/romproblems.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QHash>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

namespace layout = lw::layout;
using lw::PictureRaster;

// Abort makes libFuzzer record the current input as a crash, with the message on stderr.
[[noreturn]] void Finding(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "%s %s\n", what, qPrintable(detail));
    std::abort();
}

const lw::RomSources &Resources()
{
    // The static is built on the first call only, so every run shares one load of the resources,
    // and a missing resource aborts at once.
    static const lw::RomSources sources = [] {
        lw::RomSources s;
        s.engineImage = lw::LoadResource("MAIN").value_or(QByteArray());
        s.glyphTable = lw::LoadResource("ZIMO").value_or(QByteArray());
        if (s.engineImage.isEmpty() || s.glyphTable.isEmpty())
            Finding("the resources MAIN and ZIMO are missing");
        return s;
    }();
    return sources;
}

// A picture as the cartridge's converter gives it: any status, any size that status allows
// (too large only when its record would not fit the page copy), pixels of one seed.
PictureRaster MakeRaster(FuzzedDataProvider &in)
{
    PictureRaster raster;
    raster.status = PictureRaster::Status(in.ConsumeIntegralInRange(0, 3));
    const bool logoSized = in.ConsumeBool();
    // A logo-sized picture has exactly the screen's size, and the other pictures take any size up
    // to 600 by 600.
    int width = logoSized ? layout::ScreenWidth : in.ConsumeIntegralInRange(0, 600);
    int height = logoSized ? layout::ScreenHeight : in.ConsumeIntegralInRange(0, 600);
    // Both sides are at least 363, so the smallest such record would be 4 + 2 × 363 × 363 = 263542
    // bytes.
    if (raster.status == PictureRaster::Status::TooLarge) {
        width = in.ConsumeIntegralInRange(363, 65535);
        height = in.ConsumeIntegralInRange(363, 65535);
    }
    raster.size = QSize(width, height);
    // Statuses other than Converted keep a four-byte record of zeros.
    raster.record = QByteArray(4, '\0');
    if (raster.status == PictureRaster::Status::Converted) {
        // A little-endian width and height, then two bytes per pixel. For example, 10 × 20 gives
        // 404 bytes.
        raster.record.resize(4 + 2 * qsizetype(width) * height);
        raster.record[0] = char(width);
        raster.record[1] = char(width >> 8);
        raster.record[2] = char(height);
        raster.record[3] = char(height >> 8);
        const char seed = char(in.ConsumeIntegral<uint8_t>());
        // The pixels come from one seed byte plus their index, wrapping in char, so a large
        // picture uses only one byte of input.
        for (qsizetype i = 4; i < raster.record.size(); ++i)
            raster.record[i] = char(seed + i);
    }
    return raster;
}

int32_t Number(FuzzedDataProvider &in)
{
    // The mix covers small values around zero, ordinary coordinates, values on both sides of
    // 65535, where a 16-bit field would wrap, and any 32-bit integer.
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return in.ConsumeIntegralInRange(-2, 8);
    case 1: return in.ConsumeIntegralInRange(0, 700);
    case 2: return in.ConsumeIntegralInRange(65530, 65540);
    default: return in.ConsumeIntegral<int32_t>();
    }
}

QString Text(FuzzedDataProvider &in, size_t most)
{
    return QString::fromUtf8(in.ConsumeRandomLengthString(most));
}

QString Colour(FuzzedDataProvider &in)
{
    // A colour is either three Numbers in "r,g,b" form or up to 16 bytes of any text.
    if (in.ConsumeBool())
        return QStringLiteral("%1,%2,%3").arg(Number(in)).arg(Number(in)).arg(Number(in));
    return Text(in, 16);
}

uint16_t Le16(const QByteArray &image, qsizetype at)
{
    // The caller must keep at + 1 inside the image.
    return uint16_t(uint8_t(image[at]) | uint8_t(image[at + 1]) << 8);
}

uint32_t Le32(const QByteArray &image, qsizetype at)
{
    return uint32_t(Le16(image, at)) | uint32_t(Le16(image, at + 2)) << 16;
}

void Require(bool holds, const char *what)
{
    if (!holds)
        Finding("the image breaks what the engine relies on:", QString::fromLatin1(what));
}

// What the engine relies on without a check, read from the image as the engine reads it.
void CheckImage(const QByteArray &image, const lw::Book &book, int logos)
{
    const lw::RomSources &sources = Resources();
    // The builder must copy the engine image to the front byte for byte, at exactly
    // EngineImageSize bytes.
    Require(image.startsWith(sources.engineImage), "the engine image comes first, unchanged");
    Require(sources.engineImage.size() == qsizetype(layout::EngineImageSize), "engine size");
    Require(image.mid(layout::EngineImageSize, sources.glyphTable.size()) == sources.glyphTable,
            "the glyph table follows the engine");
    // The glyph table's own first word gives its length, so the area after the table begins at
    // EngineImageSize + tableLength.
    const uint32_t tableLength = Le32(image, layout::EngineImageSize);
    Require(tableLength == uint32_t(sources.glyphTable.size()) && tableLength % 4 == 0,
            "the glyph table's first word is its length, a multiple of 4");

    // A halfword logo count, then that many fixed-size logo records.
    qsizetype at = layout::EngineImageSize + tableLength;
    Require(Le16(image, at) == logos && logos <= layout::MaxLogos, "logo count");
    at += 2 + qsizetype(logos) * layout::LogoBytes;
    // This bound is checked before the page count is read at at.
    Require(at + 2 <= image.size(), "page count inside the image");
    const int pages = Le16(image, at);
    Require(pages >= 1 && pages <= layout::MaxPages && pages == book.Pages.size(), "page count");
    at += 2;

    // IndexBook walks the image through RomView as the engine does, and its counts, page table and
    // raster base must match the walk below.
    lw::BookIndex index{};
    lw::IndexBook(index, lw::RomView{reinterpret_cast<const uint8_t *>(image.constData()),
                                     uint32_t(image.size())});
    Require(index.LogoCount == logos && index.PageCount == pages, "the engine's index counts");
    for (int p = 0; p < pages; ++p) {
        Require(at % 4 == 0, "page entries on 4-byte boundaries");
        // Page table entries are cartridge addresses, so each is CartridgeBase plus the entry's
        // offset in the image.
        Require(index.PageTable[p] == layout::CartridgeBase + uint32_t(at), "page table");
        const int items = Le16(image, at + layout::PageEntryItemCount);
        Require(items == book.Pages[p].Hoters.size(), "item count");
        // This bound is checked before any item field of the entry is read.
        Require(at + layout::PageEntryHeaderBytes + qsizetype(items) * layout::ItemRecordBytes
                    <= image.size(), "page entry inside the image");
        for (int k = 0; k < items; ++k) {
            const qsizetype item = at + layout::PageEntryHeaderBytes + k * layout::ItemRecordBytes;
            // Following any link must land on an existing page.
            Require(Le16(image, item + layout::ItemTarget) < pages, "item target below page count");
            Require(image.mid(item + layout::ItemText, layout::TextFieldBytes).contains('\0'),
                    "a zero byte in every text field");
        }
        // Page entries are packed back to back: a header, then ItemRecordBytes for each item.
        at += layout::PageEntryHeaderBytes + qsizetype(items) * layout::ItemRecordBytes;
    }
    const qsizetype rasterBase = at;
    // The raster records start right after the last page entry.
    Require(index.RasterBase == layout::CartridgeBase + uint32_t(rasterBase), "raster area");
    for (int p = 0; p < pages; ++p) {
        const qsizetype entry = qsizetype(index.PageTable[p] - layout::CartridgeBase);
        // The word at the start of each page entry is its raster record's offset from rasterBase.
        const qsizetype record = rasterBase + Le32(image, entry);
        Require(record + 4 <= image.size(), "raster record header inside the image");
        // The size comes from the record's own header, as the engine reads it: for example, 10 ×
        // 20 gives 4 + 400 = 404 bytes.
        const qsizetype bytes = 4 + 2 * qsizetype(Le16(image, record)) * Le16(image, record + 2);
        Require(bytes <= qsizetype(layout::PageCopyBytes), "raster record fits the page copy");
        Require(record + bytes <= image.size(), "raster record inside the image");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);

    // Pictures by path; the converter only looks them up, as it runs on several threads.
    QHash<QString, PictureRaster> pictures;
    // The pictures are p0 up to p5. The paths drawn below range up to p6, so some of them name no
    // picture.
    const int pictureCount = in.ConsumeIntegralInRange(1, 6);
    for (int i = 0; i < pictureCount; ++i)
        pictures.insert(QStringLiteral("p%1").arg(i), MakeRaster(in));
    const lw::PictureConverter convert = [&pictures](const QString &path) {
        return pictures.value(path); // a path that is no picture: NotPicture
    };

    lw::RomSources sources = Resources();
    const int logoFiles = in.ConsumeIntegralInRange(0, 10);
    for (int i = 0; i < logoFiles; ++i)
        sources.logoPaths.append(QStringLiteral("p%1").arg(in.ConsumeIntegralInRange(0, 6)));

    lw::Book book;
    book.BookName = QStringLiteral("fuzz");
    // In about one run in sixteen, the book has 1020 to 1030 pages, none of which has any items.
    const bool many = in.ConsumeIntegralInRange(0, 15) == 0;
    const int pageCount = many ? in.ConsumeIntegralInRange(1020, 1030) : in.ConsumeIntegralInRange(0, 10);
    for (int p = 0; p < pageCount; ++p) {
        book.AddPage(QStringLiteral("p%1").arg(in.ConsumeIntegralInRange(0, 6)));
        lw::PageEntry &page = book.Pages.back();
        // Half the time MidiId is 255, and otherwise any Number.
        page.MidiId = in.ConsumeBool() ? 255 : Number(in);
        const int items = many ? 0 : in.ConsumeIntegralInRange(0, 5);
        for (int k = 0; k < items; ++k)
            book.AppendHoter(p, Number(in), Number(in), Number(in), Number(in), Number(in),
                             Colour(in), Text(in, 80));
    }
    // In about one run in eight, the stored count disagrees with the page list.
    if (in.ConsumeIntegralInRange(0, 7) == 0)
        book.PageCount = Number(in); // a count that does not match, as a damaged file leaves it
    if (!book.Pages.isEmpty() && in.ConsumeIntegralInRange(0, 7) == 0)
        book.Pages[0].HoterCount = Number(in);

    // The check, as the command check runs it once the resources are there.
    const lw::BookPictures converted = lw::ConvertBookPictures(book, sources.logoPaths, convert);
    // The engine and the glyph table take space ahead of the book, so their sizes are passed as
    // already used.
    const QList<lw::RomProblem> problems = lw::FindRomProblems(
        book, converted, sources.engineImage.size() + sources.glyphTable.size());
    bool stopped = false;
    // Only problems whose stopsBuild holds count, and the rest are not checked here.
    for (const lw::RomProblem &problem : problems)
        stopped = stopped || problem.stopsBuild();

    // AssembleRom and ApplyRomChanges work on a copy, so the book the check saw stays as it was.
    lw::Book built = book;
    const lw::RomBuild build = lw::AssembleRom(built, sources, convert);
    // The check and the builder must agree both ways, and each direction of disagreement is a
    // finding.
    if (!stopped && !build.ok)
        Finding("the check lets the book through but the builder refuses it:", build.reason);
    if (stopped && build.ok)
        Finding("the check stops the book but the builder builds it");
    if (!build.ok)
        return 0;
    lw::ApplyRomChanges(built, build.changes); // the offsets and texts the image holds

    // The image must hold as many logos as IsLogoPicture accepts among the converted logo
    // pictures.
    int logos = 0;
    for (const lw::LogoPicture &logo : converted.logos)
        logos += lw::IsLogoPicture(logo) ? 1 : 0;
    CheckImage(build.image, built, logos);
    return 0;
}
