/*
 * Checks AssembleRom byte by byte against fake engine, glyph and picture sources, so every
 * expected image can be written out in the test. The image is the engine image, then the glyph
 * table, then the book data. The book data holds a 16-bit logo count and the logos' pixels, then a
 * 16-bit page count, then for each page an 8-byte entry followed by 76 bytes for each of its
 * items, and last the raster area of picture records. The fixture's Build hands the changes to the
 * book only on success, so tests can read back both the image and the model.
 */
#include "model/bookfile.h"
#include "rom/makerom.h"
#include "romfixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace lw {
namespace {

using test::Bytes;
using test::FakePictures;
using test::FakeSources;
using test::RedBlueRecord;
using test::SolidRaster;

// The page raster most tests use; RedBlueRecord is its expected record, which is 8 bytes long, as
// the sizes checked in LogosComeAsPixelsOnly show.
PictureRaster RedBlue()
{
    return test::RasterOf(test::RedBluePicture());
}

// Pages are added in the given order, so a path listed twice gives two pages with the same
// picture, which the de-duplication cases rely on.
Book BookOf(const QStringList &pictures)
{
    Book book;
    book.BookName = QStringLiteral("story");
    for (const QString &path : pictures)
        book.AddPage(path);
    return book;
}

// The book data: everything behind the glyph table.
QByteArray BookData(const RomBuild &build)
{
    return build.image.mid(layout::BookDataOffset);
}

class Assemble : public ::testing::Test
{
protected:
    // Builds, and gives the book what the build tells of it, as the editor does.
    RomBuild Build(Book &book, const QStringList &logos = {})
    {
        RomBuild build = AssembleRom(book, FakeSources(logos), mPictures.Converter());
        // Changes are applied only when the build succeeded; the Refusals suite relies on this to
        // show that a refused build leaves the book as it was.
        if (build.ok)
            ApplyRomChanges(book, build.changes);
        return build;
    }
    // Serves the converter each build uses; Add registers a raster for a path, and Calls reports
    // how often a path was asked for.
    FakePictures mPictures;
};

TEST_F(Assemble, OnePageWithoutItemsOrLogos)
{
    mPictures.Add("a.bmp", RedBlue());
    Book book = BookOf({"a.bmp"});
    const RomBuild build = Build(book);
    ASSERT_TRUE(build.ok) << build.reason.toStdString();

    const RomSources sources = FakeSources();
    // The engine image and the glyph table are copied unchanged in front of the book data.
    EXPECT_EQ(build.image.left(layout::EngineImageSize), sources.engineImage);
    EXPECT_EQ(build.image.mid(layout::EngineImageSize, layout::GlyphTableSize),
              sources.glyphTable);
    // 0 logos and 1 page, then the page entry: raster offset 0 as four bytes, 0xFF 0x00 where no
    // MIDI ID is set, and 0 items. The raster area then holds the single record.
    EXPECT_EQ(BookData(build).toHex(' '),
              (Bytes({0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00})
               + RedBlueRecord())
                  .toHex(' '));
}

TEST_F(Assemble, PageEntryWithOneItem)
{
    mPictures.Add("a.bmp", RedBlue());
    Book book = BookOf({"a.bmp", "a.bmp"});
    // The arguments run page, X, Y, width, height, target page, colour and text, as the item bytes
    // below show.
    book.AppendHoter(0, 10, 20, 30, 12, 2, "255,0,0", "AB");
    const RomBuild build = Build(book);
    ASSERT_TRUE(build.ok) << build.reason.toStdString();

    // One page entry with its item: offset 0, MIDI 0xFF and 1 item, then X 10, Y 20, width 30 and
    // height 12. Target page 2 is stored as 1, red as 0x001F, and "AB" is padded with zeros to the
    // 64-byte text field, for 8 + 76 = 84 bytes.
    const QByteArray entry = Bytes({0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x01, 0x00,
                                    0x0A, 0x00, 0x14, 0x00, 0x1E, 0x00, 0x0C, 0x00, 0x01, 0x00,
                                    0x1F, 0x00, 0x41, 0x42})
                             + QByteArray(62, '\0');
    ASSERT_EQ(entry.size(), 84);
    // The second page shows the same picture, so it also points at offset 0, and only one
    // RedBlueRecord follows.
    const QByteArray second = Bytes({0, 0, 0, 0, 0xFF, 0, 0, 0});
    EXPECT_EQ(BookData(build).toHex(' '),
              (Bytes({0, 0, 2, 0}) + entry + second + RedBlueRecord()).toHex(' '));
}

TEST_F(Assemble, LogosComeAsPixelsOnly)
{
    // A logo is 240 x 160 pixels at two bytes each, which is 76800 bytes, with no width or height
    // written in front, unlike a page record.
    mPictures.Add("/logo/1.png", SolidRaster(240, 160, qRgb(255, 255, 255)));
    mPictures.Add("/logo/2.png", SolidRaster(240, 160, qRgb(255, 0, 0)));
    mPictures.Add("a.bmp", RedBlue());
    Book book = BookOf({"a.bmp"});
    // The text file between the two pictures leaves no gap, so the red logo directly follows the
    // white one.
    const RomBuild build = Build(book, {"/logo/1.png", "/logo/readme.txt", "/logo/2.png"});
    ASSERT_TRUE(build.ok) << build.reason.toStdString();

    const QByteArray data = BookData(build);
    ASSERT_EQ(data.size(), 2 + 2 * 76800 + 2 + 8 + 8);
    EXPECT_EQ(data.left(2), Bytes({2, 0})); // the text file is not counted
    // White becomes 0x7FFF in every pixel, stored low byte first as FF 7F; replacing each FF FF
    // pair in a buffer full of FF builds that pattern.
    EXPECT_EQ(data.mid(2, 76800), QByteArray(76800, '\xFF').replace("\xFF\xFF", "\xFF\x7F"));
    // Red comes out as 0x001F, and blue as 0x7C00 in makeromfile_test, which are 15-bit colours
    // with red in the low five bits.
    EXPECT_EQ(data.mid(2 + 76800, 4), Bytes({0x1F, 0x00, 0x1F, 0x00}));
    // After both logos comes the page count 1, then the 8-byte entry and the 8-byte record, which
    // make up the size checked above.
    EXPECT_EQ(data.mid(2 + 2 * 76800, 2), Bytes({1, 0}));
}

// De-duplication: which records the raster area holds and where each page points.
struct DedupCase
{
    const char *name;
    QStringList pages;
    QList<int32_t> offsets;      // RomOffset of each page after the build
    QStringList areaRecords;     // the records of the raster area, by path
};

class Dedup : public Assemble, public ::testing::WithParamInterface<DedupCase>
{};

TEST_P(Dedup, RasterAreaHoldsEachPathOnce)
{
    const DedupCase &c = GetParam();
    // A record is 4 bytes of width and height plus 2 bytes a pixel: 3 x 2 gives 4 + 12 = 16, 1 x 1
    // gives 6, and 2 x 2 gives 12. The two C paths differ only in letter case and hold equal
    // rasters.
    const QHash<QString, PictureRaster> rasters = {
        {"A", SolidRaster(3, 2, qRgb(1, 2, 3))},       // 16 bytes
        {"B", SolidRaster(1, 1, qRgb(200, 0, 0))},     // 6 bytes
        {"C:\\X.BMP", SolidRaster(2, 2, qRgb(0, 0, 0))}, // 12 bytes
        {"c:\\x.bmp", SolidRaster(2, 2, qRgb(0, 0, 0))},
    };
    for (auto it = rasters.cbegin(); it != rasters.cend(); ++it)
        mPictures.Add(it.key(), it.value());

    Book book = BookOf(c.pages);
    const RomBuild build = Build(book);
    ASSERT_TRUE(build.ok) << build.reason.toStdString();

    QByteArray area;
    for (const QString &path : c.areaRecords)
        area += rasters.value(path, PictureRaster{{}, {}, EmptyRaster()}).record;
    // The raster area is the tail of the image, so its expected bytes are compared with the
    // image's last bytes.
    EXPECT_EQ(build.image.right(area.size()).toHex(' '), area.toHex(' '));
    QByteArray entries;
    for (int i = 0; i < book.PageCount; ++i) {
        EXPECT_EQ(book.Pages[i].RomOffset, c.offsets[i]) << "page " << i + 1;
        // Each expected entry holds the offset in its low byte, with the other three bytes zero
        // since every offset here is below 256, then MIDI 0xFF and no items.
        entries += Bytes({c.offsets[i], 0, 0, 0, 0xFF, 0, 0, 0});
    }
    // The entries start after the 2-byte logo count and the 2-byte page count.
    EXPECT_EQ(BookData(build).mid(4, entries.size()).toHex(' '), entries.toHex(' '));
    // Nothing may lie between the entries and the area, and no record may appear twice.
    EXPECT_EQ(BookData(build).size(), 4 + entries.size() + area.size());
    // Each distinct path is converted once, however many pages use it.
    for (const QString &path : c.pages)
        EXPECT_EQ(mPictures.Calls(path), 1) << path.toStdString();
}

// In ABA, B follows A's 16 bytes and the third page reuses offset 0. In LetterCaseCounts, equal
// pictures under paths that differ only in case still get two records. In MissingPicture, the
// missing picture takes 4 bytes, so A starts at 4.
INSTANTIATE_TEST_SUITE_P(
    Rom, Dedup,
    ::testing::Values(
        DedupCase{"ABA", {"A", "B", "A"}, {0, 16, 0}, {"A", "B"}},
        DedupCase{"LetterCaseCounts", {"C:\\X.BMP", "c:\\x.bmp"}, {0, 12}, {"C:\\X.BMP", "c:\\x.bmp"}},
        DedupCase{"MissingPictureIsFourZeroBytes", {"gone.png", "A", "gone.png"}, {0, 4, 0},
                  {"gone.png", "A"}},
        DedupCase{"SamePictureEverywhere", {"B", "B", "B", "B"}, {0, 0, 0, 0}, {"B"}}),
    [](const auto &info) { return std::string(info.param.name); });

// A text without a link area is never followed, but the engine takes every target for a page
// of the book: one beyond the book leads to page 0 as no target does.
TEST_F(Assemble, TargetPagesCountFromZero)
{
    mPictures.Add("A", RedBlue());
    Book book = BookOf({"A", "A"});
    struct Case { int width, height, next, expected; };
    // Targets 1 and 2 are stored as 0 and 1, and targets 0 and -5 as 0. The beyond-book targets 3,
    // 700 and 65536 are stored as 0 because each of those cases has a zero width or height; the
    // same target with an area is refused in the Refusals suite.
    const Case cases[] = {{1, 1, 0, 0},   {1, 1, 1, 0},     {1, 1, 2, 1}, {1, 1, -5, 0},
                          {0, 0, 3, 0},   {5, 0, 700, 0},   {0, 5, 65536, 0}, {0, 0, 2, 1}};
    for (const Case &c : cases)
        book.AppendHoter(0, 0, 0, c.width, c.height, c.next, "0,0,0", "");
    const RomBuild build = Build(book);
    ASSERT_TRUE(build.ok) << build.reason.toStdString();
    const QByteArray data = BookData(build);
    // Item i lies behind the 4 bytes of counts, the 8-byte page entry and i earlier 76-byte items;
    // ItemTarget is the target's place inside an item.
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(data.mid(4 + 8 + 76 * i + layout::ItemTarget, 2), Bytes({cases[i].expected, 0}))
            << "item " << i + 1;
}

TEST_F(Assemble, ValuesAreCutToTheirFields)
{
    mPictures.Add("A", RedBlue());
    Book book = BookOf({"A"});
    book.SetMidiId(0, 300);
    // MIDI 300 comes out as 300 - 256 = 44, 0x2C. X 65546 becomes 10, Y -65536 becomes 0 and width
    // 65541 becomes 5, each keeping its low 16 bits, and the unparsable colour "red" becomes 0.
    book.AppendHoter(0, 65536 + 10, -65536, 65536 + 5, 7, 0, "red", "");
    const RomBuild build = Build(book);
    ASSERT_TRUE(build.ok) << build.reason.toStdString();
    const QByteArray entry = BookData(build).mid(4, 8 + 76);
    EXPECT_EQ(entry.mid(4, 2), Bytes({0x2C, 0x00}));
    EXPECT_EQ(entry.mid(8, 12), Bytes({10, 0, 0, 0, 5, 0, 7, 0, 0, 0, 0, 0}));
}

TEST_F(Assemble, LongTextIsShortenedInTheImageAndTheModel)
{
    mPictures.Add("A", RedBlue());
    Book book = BookOf({"A"});
    const QString seventy(70, QLatin1Char('x'));
    book.AppendHoter(0, 0, 0, 0, 0, 0, "0,0,0", seventy);
    const RomBuild build = Build(book);
    ASSERT_TRUE(build.ok) << build.reason.toStdString();
    // The 64-byte text field keeps 63 characters and a closing zero byte.
    EXPECT_EQ(BookData(build).mid(4 + 8 + layout::ItemText, 64),
              QByteArray(63, 'x') + QByteArray(1, '\0'));
    // The shortened text is also handed back to the book, so the saved book bytes hold 63 x's and
    // then 0xFF, and never a run of 64.
    EXPECT_EQ(book.Pages[0].Hoters[0].Text, QString(63, QLatin1Char('x')));
    EXPECT_TRUE(BookToBytes(book).contains(QByteArray(63, 'x') + '\xFF'));
    EXPECT_FALSE(BookToBytes(book).contains(QByteArray(64, 'x')));
}

TEST_F(Assemble, ImagePartsKeepFourByteAlignment)
{
    mPictures.Add("/l.png", SolidRaster(240, 160, qRgb(0, 0, 0)));
    mPictures.Add("A", RedBlue());
    Book book = BookOf({"A", "A"});
    book.AppendHoter(0, 1, 1, 1, 1, 2, "", "x");
    const RomBuild build = Build(book, {"/l.png"});
    ASSERT_TRUE(build.ok);
    // With one logo, the first page entry starts after the logo count, the 76800 logo bytes and
    // the page count. The second entry, 8 + 76 = 84 bytes later, must also start on a multiple of
    // 4.
    const int firstEntry = layout::BookDataOffset + 2 + 76800 + 2;
    EXPECT_EQ(firstEntry % 4, 0);
    EXPECT_EQ((firstEntry + 8 + 76) % 4, 0);
}

// Books the handheld could not show: the build is refused with a reason, and the book is left
// as it was.
struct RefusalCase
{
    const char *name;
    std::function<void(Book &, FakePictures &, QStringList &logos)> prepare;
    const char *reason; // a part of the reason
};

class Refusals : public Assemble, public ::testing::WithParamInterface<RefusalCase>
{};

TEST_P(Refusals, BuildIsRefused)
{
    const RefusalCase &c = GetParam();
    mPictures.Add("A", RedBlue());
    Book book = BookOf({"A", "A"});
    // A successful build would cut this 80-character text and rewrite the offsets of 77, so
    // comparing the book with its copy below shows that the refusal changed nothing.
    book.AppendHoter(0, 1, 1, 1, 1, 2, "", QString(80, QLatin1Char('y')));
    for (PageEntry &page : book.Pages)
        page.RomOffset = 77;
    QStringList logos;
    c.prepare(book, mPictures, logos);
    const Book before = book;

    const RomBuild build = Build(book, logos);
    EXPECT_FALSE(build.ok);
    // A refused build yields no image at all, not a partial one.
    EXPECT_TRUE(build.image.isEmpty());
    EXPECT_TRUE(build.reason.contains(QString::fromUtf8(c.reason)))
        << build.reason.toStdString();
    EXPECT_EQ(book, before);
}

void Pages(Book &book, int count)
{
    while (book.PageCount < count)
        book.AddPage("A");
}

INSTANTIATE_TEST_SUITE_P(
    Rom, Refusals,
    ::testing::Values(
        RefusalCase{"NoPages", [](Book &b, auto &, auto &) { b.Clear(); }, "no pages"},
        RefusalCase{"NegativePageCount",
                    [](Book &b, auto &, auto &) {
                        b.Clear();
                        // A negative page count is refused like an empty book.
                        b.PageCount = -65536;
                    },
                    "no pages"},
        RefusalCase{"MorePagesThanTheHandheldShows", [](Book &b, auto &, auto &) { Pages(b, 1025); },
                    "1025 pages"},
        RefusalCase{"TooManyItems",
                    [](Book &b, auto &, auto &) {
                        // Reasons number pages from 1, so Pages[1] is "page 2".
                        b.Pages[1].Hoters.resize(65536);
                        b.Pages[1].HoterCount = 65536;
                    },
                    "page 2 has 65536 items"},
        RefusalCase{"NegativeItemCount",
                    [](Book &b, auto &, auto &) { b.Pages[1].HoterCount = -1; }, "page 2"},
        RefusalCase{"TargetBeyondLastPage",
                    [](Book &b, auto &, auto &) { b.AppendHoter(1, 0, 0, 5, 5, 3, "", ""); },
                    "page 2, item 1 links to page 3, but the book has 2 pages"},
        RefusalCase{"NegativeX",
                    [](Book &b, auto &, auto &) { b.Pages[1].Hoters.append({-1, 0, 0, 0, 0, {}, {}}); b.Pages[1].HoterCount = 1; },
                    "page 2, item 1: X -1"},
        RefusalCase{"NegativeHeight",
                    [](Book &b, auto &, auto &) { b.AppendHoter(1, 0, 0, 0, -3, 0, "", ""); },
                    "Height -3"},
        RefusalCase{"NegativeMusicNumber", [](Book &b, auto &, auto &) { b.SetMidiId(1, -1); },
                    "page 2: MIDI ID -1"},
        RefusalCase{"SmallestTarget",
                    [](Book &b, auto &, auto &) {
                        // INT32_MIN is refused even on an item with no area, while -5 on a 1 x 1
                        // item is stored as 0 in TargetPagesCountFromZero.
                        b.AppendHoter(1, 0, 0, 0, 0, std::numeric_limits<int32_t>::min(), "", "");
                    },
                    "-2147483648"},
        RefusalCase{"PageRasterBeyondPageCopy",
                    [](Book &b, FakePictures &p, auto &) {
                        // 363 x 362 = 131406 pixels, which is more than the 131070 named in the
                        // next case's reason; 362 x 362 = 131044 fits, which
                        // ImageBeyondCartridgeSpace relies on.
                        p.Add("big", SolidRaster(363, 362, 0)); // 131,406 pixels
                        b.SetPagePicture(1, "big");
                    },
                    "page 2: the picture \"big\" is 363 x 362 pixels"},
        RefusalCase{"PageRasterBeyondPageCopyFromItsHeader",
                    [](Book &b, FakePictures &p, auto &) {
                        // Only the header's size is known here, with an empty raster and the
                        // TooLarge status, yet the reason still gives the size.
                        p.Add("huge", PictureRaster{PictureRaster::Status::TooLarge,
                                                    QSize(30000, 30000), EmptyRaster()});
                        b.SetPagePicture(1, "huge");
                    },
                    "page 2: the picture \"huge\" is 30000 x 30000 pixels; the handheld holds "
                    "at most 131070 pixels a page"},
        RefusalCase{"SideBeyondSixteenBits",
                    [](Book &b, FakePictures &p, auto &) {
                        // 70000 does not fit a 16-bit side, even though 70000 x 1 pixels would fit
                        // in a page.
                        p.Add("wide", PictureRaster{PictureRaster::Status::TooLarge,
                                                    QSize(70000, 1), EmptyRaster()});
                        b.SetPagePicture(0, "wide");
                    },
                    "page 1: the picture \"wide\" is 70000 x 1"},
        RefusalCase{"NineLogos",
                    [](Book &, FakePictures &p, QStringList &logos) {
                        // Nine logos are refused, while eight are accepted in
                        // EightLogosAndNonPicturesAreAccepted.
                        for (int i = 0; i < 9; ++i) {
                            logos.append(QStringLiteral("/Logo/%1.png").arg(i));
                            p.Add(logos.back(), SolidRaster(240, 160, 0));
                        }
                    },
                    "holds 9 pictures"},
        RefusalCase{"LogoOfAnotherSize",
                    [](Book &, FakePictures &p, QStringList &logos) {
                        // A logo that is not 240 x 160 stops the build.
                        logos.append("/Logo/small.png");
                        p.Add("/Logo/small.png", SolidRaster(100, 100, 0));
                    },
                    "Logo/small.png is 100 x 100 pixels"},
        RefusalCase{"UnreadableLogo",
                    [](Book &, FakePictures &p, QStringList &logos) {
                        logos.append("/Logo/cut.png");
                        // A logo that cannot be read stops the build, unlike a page picture that
                        // is missing, which becomes a black page.
                        p.Add("/Logo/cut.png",
                              PictureRaster{PictureRaster::Status::Unreadable, {}, EmptyRaster()});
                    },
                    "Logo/cut.png cannot be read"},
        RefusalCase{"ImageBeyondCartridgeSpace",
                    [](Book &b, FakePictures &p, auto &) {
                        // Each 362 x 362 page fits the per-page limit, but 130 records of 4 + 2 x
                        // 131044 = 262092 bytes add up to about 34 million bytes, which the build
                        // refuses.
                        for (int i = 0; i < 130; ++i) {
                            const QString path = QStringLiteral("p%1").arg(i);
                            p.Add(path, SolidRaster(362, 362, 0));
                            b.AddPage(path);
                        }
                    },
                    "the image would be"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Assemble, EightLogosAndNonPicturesAreAccepted)
{
    QStringList logos;
    for (int i = 0; i < 8; ++i) {
        logos.append(QStringLiteral("/Logo/%1.png").arg(i));
        mPictures.Add(logos.back(), SolidRaster(240, 160, 0));
    }
    // Thumbs.db is not counted among the logos, so the eight pictures stay within the limit.
    logos.append("/Logo/Thumbs.db");
    mPictures.Add("A", RedBlue());
    Book book = BookOf({"A"});
    const RomBuild build = Build(book, logos);
    ASSERT_TRUE(build.ok) << build.reason.toStdString();
    EXPECT_EQ(BookData(build).left(2), Bytes({8, 0}));
}

TEST_F(Assemble, DamagedResourcesAreRefused)
{
    // No raster is registered for the page. Each damaged source is refused with a reason that
    // names it as MAIN or ZIMO.
    Book book = BookOf({"A"});
    RomSources shortEngine = FakeSources();
    // The engine image is four bytes short of its size.
    shortEngine.engineImage.chop(4);
    EXPECT_TRUE(AssembleRom(book, shortEngine, mPictures.Converter()).reason.contains("MAIN"));
    RomSources badTable = FakeSources();
    // The glyph table is four bytes too long, so a size that is off in either direction is
    // refused.
    badTable.glyphTable.append(4, '\0');
    EXPECT_TRUE(AssembleRom(book, badTable, mPictures.Converter()).reason.contains("ZIMO"));
    EXPECT_FALSE(AssembleRom(book, RomSources{}, mPictures.Converter()).ok);
}

} // namespace
} // namespace lw
