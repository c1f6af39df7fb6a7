// End to end: books built by the leafwork command line, checked by it, and booted in mGBA.
#include "engine/common/booklayout.h"
#include "engine/logic/bookindex.h"
#include "engine_symbols.h"
#include "model/book.h"
#include "model/bookfile.h"
#include "model/library.h"
#include "rom/picture.h"
#include "emu/mgbaharness.h"
#include "tests/support/leafworkrun.h"
#include "tests/support/pictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <span>

namespace lw {
namespace {

namespace sym = engine_symbols;

// The engine gets up to 3000 frames of emulated time to finish starting; RunUntil gives up after
// that many cycles.
constexpr uint64_t MaxBootCycles = 3000ull * test::CyclesPerFrame;

// Reads a little-endian 32-bit word at byte offset at, with no bounds check: the caller keeps at +
// 3 inside bytes.
uint32_t Le32(const QByteArray &bytes, qsizetype at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uchar(bytes[at + i])) << (8 * i);
    return v;
}

uint16_t Le16(const QByteArray &bytes, qsizetype at)
{
    return uint16_t(uchar(bytes[at]) | uchar(bytes[at + 1]) << 8);
}

// A library folder with its four folders; books are saved with the book file writer and built
// with the real executable.
class Cartridge : public ::testing::Test
{
protected:
    // Every test starts with the library's folders in place under its own temporary directory.
    void SetUp() override { ASSERT_TRUE(mLibrary.EnsureFolders()); }

    test::Outcome Leafwork(const char *command, const QString &book) const
    {
        // Runs the real executable as "command --library <temporary directory> book" and returns
        // its exit status and captured output.
        return test::RunLeafwork({QString::fromLatin1(command), "--library", mDir.path(), book});
    }

    // A picture with a gradient and a frame, so that no two pictures and no two rows look alike.
    QString Picture(const QString &name, int w, int h, int seed, const QString &folder = {}) const
    {
        // For example, with seed 1 the pixel at (0, 0) is rgb(40, 1, 90), and each step in x or y
        // changes every channel differently.
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, qRgb((x * 7 + seed * 40) & 255, (y * 5 + seed) & 255,
                                          (x + y + seed * 90) & 255));
        // Without a folder, the picture lands in the temporary directory itself, outside the
        // library folders; pages refer to it by its full path.
        const QDir where(folder.isEmpty() ? mDir.path() : folder);
        return test::SavePicture(image, where.filePath(name));
    }

    QByteArray ReadImage(const QString &book) const
    {
        QFile f(mLibrary.CartridgeFilePath(book));
        // An unreadable or absent image comes back as an empty array, which never equals a built
        // image.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir mDir;
    // Declared after mDir, so the temporary directory already exists when the library is built
    // from its path (members are initialised in declaration order).
    Library mLibrary{mDir.path()};
};

TEST_F(Cartridge, BuiltBookBootsWithItsIndexAndPictures)
{
    const QString logo = Picture("logo.png", 240, 160, 3, mLibrary.logoFolder());
    const QString a = Picture("a.png", 240, 160, 1);
    const QString b = Picture("b.bmp", 100, 50, 2);

    Book book;
    book.BookName = "story";
    book.AddPage(a);
    book.AddPage(b);
    book.AddPage(a);
    book.AppendHoter(0, 10, 20, 30, 12, 2, "255,0,0", "AB");
    book.AppendHoter(0, 50, 60, 40, 16, 3, "0,0,255", "to three");
    book.AppendHoter(1, 0, 0, 0, 0, 0, "0,0,0", "text only");
    ASSERT_TRUE(SaveBook(mLibrary, book));

    const test::Outcome check = Leafwork("check", "story");
    EXPECT_EQ(check.status, 0) << check.out.toStdString();
    EXPECT_TRUE(check.out.isEmpty()) << check.out.toStdString();

    const test::Outcome made = Leafwork("make-rom", "story");
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    EXPECT_EQ(made.out, QDir::toNativeSeparators(mLibrary.CartridgeFilePath("story")).toUtf8() + '\n');
    const QByteArray image = ReadImage("story");

    // Where the parts of the book data lie, walked from the image as the layout gives it.
    const uint32_t data = layout::BookDataOffset;
    // The book data starts with a 16-bit logo count. LogoBytes follow for each logo, then a 16-bit
    // page count.
    ASSERT_EQ(Le16(image, data), 1);
    const uint32_t pageCountAt = data + 2 + layout::LogoBytes;
    ASSERT_EQ(Le16(image, pageCountAt), 3);
    // A page entry is 8 bytes plus 76 for each item. Page 1 has two items (8 + 152), page 2 has
    // one (8 + 76), and page 3 has none.
    const uint32_t entries[3] = {pageCountAt + 2, pageCountAt + 2 + 8 + 2 * 76,
                                 pageCountAt + 2 + 8 + 2 * 76 + 8 + 76};
    // Page 3 has no items, so its entry is just 8 bytes, and the raster records follow it
    // directly.
    const uint32_t rasterArea = entries[2] + 8;
    const QByteArray recordA = PictureToRaster(a);
    const QByteArray recordB = PictureToRaster(b);
    // Pages 1 and 3 share picture a, so only two records are stored. Their offsets are 0 for a,
    // the length of a for b, and 0 again for page 3.
    ASSERT_EQ(image.size(), qsizetype(rasterArea) + recordA.size() + recordB.size());
    EXPECT_EQ(Le32(image, entries[0]), 0u);
    EXPECT_EQ(Le32(image, entries[1]), uint32_t(recordA.size()));
    EXPECT_EQ(Le32(image, entries[2]), 0u);

    test::MgbaHarness gba;
    ASSERT_TRUE(gba.Load(std::span(reinterpret_cast<const uint8_t *>(image.constData()),
                                   size_t(image.size()))));
    // Reaching FrameStep is taken as the sign that start-up has finished.
    ASSERT_TRUE(gba.RunUntil(sym::FrameStep, MaxBootCycles)) << "BookInit did not return";

    const auto index = gba.ReadStruct<BookIndex>(sym::Index);
    EXPECT_EQ(index.LogoCount, 1);
    // Addresses in the index are bus addresses: the image offset plus CartridgeBase.
    EXPECT_EQ(index.LogoTable[0], layout::CartridgeBase + data + 2);
    EXPECT_EQ(index.PageCount, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(index.PageTable[i], layout::CartridgeBase + entries[i]) << "page " << i;
    EXPECT_EQ(index.RasterBase, layout::CartridgeBase + rasterArea);

    // The engine finds each page's own picture and items through the index.
    const auto bus = [&](uint32_t address, uint32_t count) {
        const std::vector<uint8_t> bytes = gba.ReadBytes(address, count);
        return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    };
    const QByteArray records[3] = {recordA, recordB, recordA};
    for (int i = 0; i < 3; ++i) {
        // The first word of each page entry is its picture's offset from RasterBase.
        const uint32_t offset = gba.Read32(index.PageTable[i]);
        EXPECT_EQ(bus(index.RasterBase + offset, uint32_t(records[i].size())), records[i])
            << "page " << i;
    }
    const uint32_t item = index.PageTable[0] + 8 + 76;
    EXPECT_EQ(gba.Read16(item + layout::ItemTarget), 2); // NextPageID 3
    // The item's "0,0,255" becomes the 15-bit colour with blue in the top five bits.
    EXPECT_EQ(gba.Read16(item + layout::ItemColor), 0x7C00);
    // Nine bytes: the eight characters and a terminating zero.
    EXPECT_EQ(bus(item + layout::ItemText, 9), QByteArray("to three", 9));
    // In the image, a logo is its raster record without the record's first four bytes.
    EXPECT_EQ(bus(index.LogoTable[0], layout::LogoBytes), PictureToRaster(logo).mid(4));
}

TEST_F(Cartridge, CheckAndMakeRomReportWhatStopsTheBuild)
{
    Book book;
    book.BookName = "broken";
    book.AddPage(Picture("a.png", 20, 10, 1));
    book.AddPage(mDir.filePath("gone.png"));
    ASSERT_TRUE(SaveBook(mLibrary, book));

    // A missing picture is a warning and an unreached page is a note; neither stops the build, so
    // check exits with 0.
    test::Outcome check = Leafwork("check", "broken");
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out.toStdString(),
              "warning: page 2: the picture \"" + mDir.filePath("gone.png").toStdString()
                  + "\" is missing or not a picture; the page shows black\n"
                    "note: page 2 is reached by no link from page 1; the reader gets there "
                    "only by turning pages\n");
    test::Outcome made = Leafwork("make-rom", "broken");
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    const std::string missing = "warning: page 2: the picture \""
                                + mDir.filePath("gone.png").toStdString()
                                + "\" is missing or not a picture; the page shows black\n";
    // make-rom writes warnings to standard error but leaves notes out.
    EXPECT_EQ(made.err.toStdString(), missing); // warnings, one a line; no notes
    const QByteArray former = ReadImage("broken");
    // Page 2 is the last page, so its missing picture's empty record of four zero bytes ends the
    // image.
    EXPECT_EQ(former.right(4), QByteArray(4, '\0')) << "the missing picture's empty record";

    // A link to page 7 in a two-page book is an error, and errors stop the build.
    book.AppendHoter(0, 0, 0, 5, 5, 7, "0,0,0", "nowhere");
    ASSERT_TRUE(SaveBook(mLibrary, book));
    check = Leafwork("check", "broken");
    EXPECT_EQ(check.status, 1);
    EXPECT_TRUE(check.out.contains("error: page 1, item 1 links to page 7, but the book has 2 "
                                   "pages\n"))
        << check.out.toStdString();

    made = Leafwork("make-rom", "broken");
    EXPECT_EQ(made.status, 1);
    EXPECT_TRUE(made.out.isEmpty());
    // Errors come first, then warnings, then one line saying the image was not made.
    EXPECT_EQ(made.err.toStdString(),
              "error: page 1, item 1 links to page 7, but the book has 2 pages\n" + missing
                  + "leafwork: "
                  + QDir::toNativeSeparators(mLibrary.CartridgeFilePath("broken")).toStdString()
                  + " not made\n");
    // The failed build leaves the earlier image byte for byte as it was.
    EXPECT_EQ(ReadImage("broken"), former) << "the former image survives";
}

TEST_F(Cartridge, CommandsRefuseMissingBooksAndPaths)
{
    EXPECT_EQ(Leafwork("make-rom", "absent").status, 1);
    EXPECT_EQ(Leafwork("check", "absent").status, 1);
    // A name with a path separator gets status 2, while a valid but absent book gets 1.
    EXPECT_EQ(Leafwork("make-rom", "../story").status, 2);
    EXPECT_EQ(Leafwork("check", "a/b").status, 2);
    // None of these commands writes an image.
    EXPECT_TRUE(QDir(mLibrary.bookFolder()).isEmpty());
}

} // namespace
} // namespace lw
