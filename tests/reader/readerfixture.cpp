/*
 * Gives the reader tests their fixture: it builds a book with the command line, runs the cartridge
 * in the emulator, and rebuilds on the host what the screen should show. BuildAndBoot saves the
 * book, runs make-rom, keeps the built image in mImage and boots it until the engine is idle.
 * Press and RunUntilIdle drive frames, and Vars and Index read the engine's structures from
 * emulated memory. ExpectedScreen combines mImage with those structures, so it needs BuildAndBoot
 * to have run first.
 */
#include "tests/reader/readerfixture.h"

#include "engine/common/booklayout.h"
#include "engine/common/pagetexts.h"
#include "handheld/handheldscreen.h"
#include "engine_symbols.h"
#include "model/bookfile.h"
#include "platform/resources.h"
#include "rom/picture.h"
#include "tests/support/leafworkrun.h"
#include "tests/support/pictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <span>

namespace lw::test {

namespace sym = engine_symbols;

namespace {

// Boot may take up to 3000 frames' worth of cycles before the first frame step.
constexpr uint64_t MaxBootCycles = 3000ull * CyclesPerFrame;

uint16_t Le16(const QByteArray &bytes, qsizetype at)
{
    // Little-endian: bytes 0x34 then 0x12 give 0x1234; at + 1 must lie inside bytes.
    return uint16_t(uchar(bytes[at]) | uchar(bytes[at + 1]) << 8);
}

} // namespace

void ReaderTest::SetUp()
{
    ASSERT_TRUE(mDir.isValid());
    ASSERT_TRUE(mLibrary.EnsureFolders());
}

QString ReaderTest::Picture(const QString &name, int width, int height, int seed) const
{
    const QString path = QDir(mDir.path()).filePath(name);
    if (width == 0 || height == 0) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        return path;
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // A bar starts every 37 pixels of width plus height: for 240 x 160, i runs 0 to 10, giving
    // eleven bars.
    for (int i = 0; i * 37 < width + height; ++i) {
        const QColor colour = QColor::fromHsv((seed * 50 + i * 29) % 360, 200, 230);
        // Positions wrap modulo width and height, so each bar starts inside the picture; the
        // painter clips any part past the edge.
        const QRect bar(i * 37 % width, (i * 23 + seed * 11) % height, 5 + i % 7, 3 + i % 5);
        if (!bar.intersects(QRect(0, 0, 8, 8))) // the top-left corner stays white
            p.fillRect(bar, colour);
    }
    p.end();
    return SavePicture(image, path, "PNG");
}

void ReaderTest::BuildAndBoot(const Book &book)
{
    QString error;
    ASSERT_TRUE(SaveBook(mLibrary, book, &error)) << error.toStdString();
    const Outcome made = RunLeafwork({"make-rom", "--library", mDir.path(), book.BookName});
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    QFile file(mLibrary.CartridgeFilePath(book.BookName));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    mImage = file.readAll();
    ASSERT_TRUE(gba.Load(std::span(reinterpret_cast<const uint8_t *>(mImage.constData()),
                                   size_t(mImage.size()))));
    // FrameStep is reached once the frame loop runs; RunUntilIdle then waits for the first page to
    // finish showing.
    ASSERT_TRUE(gba.RunUntil(sym::FrameStep, MaxBootCycles));
    ASSERT_TRUE(RunUntilIdle());
}

bool ReaderTest::RunUntilIdle(int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        gba.RunFrames(1);
        const EngineVars vars = Vars();
        // Both are needed, since a page may be pending while the state still reads Idle.
        if (vars.EngineState == Idle && vars.PagePending == 0)
            return true;
    }
    return false;
}

void ReaderTest::Press(uint16_t keys, int frames)
{
    gba.HoldKeys(keys);
    gba.RunFrames(frames);
    gba.HoldKeys(0);
}

EngineVars ReaderTest::Vars() const
{
    return gba.ReadStruct<EngineVars>(sym::Engine);
}

BookIndex ReaderTest::Index() const
{
    return gba.ReadStruct<BookIndex>(sym::Index);
}

std::vector<uint16_t> ReaderTest::PointerOam() const
{
    // Sprite attribute memory starts at 0x07000000, and each entry there is four 16-bit words.
    return {gba.Read16(0x07000000), gba.Read16(0x07000002), gba.Read16(0x07000004),
            gba.Read16(0x07000006)};
}

std::vector<uint16_t> ReaderTest::ExpectedScreen() const
{
    const EngineVars vars = Vars();
    const BookIndex index = Index();
    // The page's raster record with its texts, as the page copy holds it.
    QByteArray record(4, '\0');
    // Out of range, record stays four zero bytes, a head with no pixels.
    if (vars.CurrentPage >= 0 && vars.CurrentPage < index.PageCount) {
        // Page table entries are cartridge addresses; subtracting CartridgeBase gives an offset
        // into mImage. The word at +6 counts items, 76 bytes each after an 8-byte head.
        const qsizetype entry = qsizetype(index.PageTable[vars.CurrentPage] - layout::CartridgeBase);
        const qsizetype items = Le16(mImage, entry + 6);
        const QByteArrayView pageEntry(mImage.constData() + entry, 8 + 76 * items);
        uint32_t offset = 0;
        // The entry's first four bytes are the little-endian offset of the raster record from
        // RasterBase.
        for (int i = 0; i < 4; ++i)
            offset |= uint32_t(uchar(mImage[entry + i])) << (8 * i);
        const qsizetype raster = qsizetype(index.RasterBase - layout::CartridgeBase + offset);
        // A 4-byte head holds two 16-bit sides, then 2 bytes per pixel: 240 x 160 gives 4 + 76800
        // = 76804 bytes.
        const qsizetype bytes = 4 + 2 * qsizetype(Le16(mImage, raster)) * Le16(mImage, raster + 2);
        record = mImage.mid(raster, bytes);
        const std::optional<QByteArray> zimo = LoadResource("ZIMO");
        EXPECT_TRUE(zimo && DrawPageTexts(record, pageEntry, *zimo));
    }
    // Composed as the handheld view composes it, from the page copy and the engine's state.
    std::vector<uint16_t> copy(size_t(record.size() / 2));
    for (size_t i = 0; i < copy.size(); ++i)
        copy[i] = Le16(record, qsizetype(2 * i));
    return ComposeHandheldScreen(copy.data(), vars);
}

} // namespace lw::test
