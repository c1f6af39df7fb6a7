// The handheld view of a page against the emulator's screen once the page has settled.
#include "emu/enginesession.h"
#include "handheld/handheldoverlays.h"
#include "handheld/handheldpage.h"
#include "handheld/handheldscreen.h"
#include "handheld/rastercache.h"
#include "model/library.h"
#include "platform/resources.h"
#include "rom/makerom.h"
#include "rom/picture.h"
#include "rom/romsources.h"
#include "tests/support/pictures.h"
#include "tests/support/samescreen.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <span>

namespace lw {
namespace {

using emu::EngineSession;

// A picture in which no two positions look alike: a smooth pattern with a bright and a dark
// half, so that shadows fall on both.
QImage PatternPicture(int width, int height)
{
    // The left half starts from 200 and the right half from 20 before the position-dependent terms
    // are added; masking with 255 wraps each channel, so for example (0, 0) is (200, 200, 200).
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int light = x < width / 2 ? 200 : 20;
            image.setPixel(x, y, qRgb((light + x * 7) & 255, (light + y * 5) & 255,
                                      (light + (x ^ y) * 3) & 255));
        }
    return image;
}

struct PageCase
{
    const char *name;
    // A width and height of 0 makes the suite write bytes that are no picture file at all.
    int width; // 0 x 0: a file that is no picture, shown black
    int height;
    QList<HoterEntry> items;
};

// A text item has no size and target 0, while a link has a rectangle and a target page.
HoterEntry Text(int x, int y, const QString &text, const char *colour = "255,255,0")
{
    return HoterEntry{x, y, 0, 0, 0, QString::fromLatin1(colour), text};
}

HoterEntry Link(int x, int y, int w, int h, int target, const QString &text)
{
    return HoterEntry{x, y, w, h, target, QStringLiteral("255,255,255"), text};
}

const QString Mixed = QStringLiteral("Leafwork 示例书 ABC 一片叶子的旅行");
const QString Long = QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十ABCDEFGH");

const QList<PageCase> &Pages()
{
    // Tests address these pages by index: 1 is the small page with a whole-picture link, 3 the
    // wider page, 4 the taller, 5 the largest, 7 the page without a picture and 8 the page with
    // the link under the start pointer.
    static const QList<PageCase> pages{
        {"screen sized, mixed texts, shadows over light and dark", 240, 160,
         {Text(4, 4, Mixed), Text(100, 60, Mixed, "0,0,0"), Text(2, 130, Long, "255,0,255")}},
        {"smaller, centred", 100, 50, {Text(2, 2, QStringLiteral("Hi 你好")), Link(0, 0, 100, 50, 1, {})}},
        {"smaller by odd sides", 101, 51, {Text(90, 40, QStringLiteral("edge"))}},
        {"wider", 480, 100, {Text(440, 20, QStringLiteral("right edge 右边")), Text(0, 90, Mixed)}},
        {"taller", 200, 600, {Text(10, 590, QStringLiteral("bottom 底")), Text(150, 300, Mixed)}},
        {"larger both ways", 434, 302, {Text(400, 295, Mixed), Link(200, 140, 30, 30, 1, QStringLiteral("hand"))}},
        {"texts at the right and bottom edges", 240, 160,
         {Text(229, 10, QStringLiteral("AB")), Text(218, 40, QStringLiteral("中文")),
          Text(10, 150, QStringLiteral("low 低")), Text(235, 155, QStringLiteral("x"))}},
        {"no picture", 0, 0, {Text(0, 0, QStringLiteral("unseen")), Link(0, 0, 5, 5, 1, {})}},
        {"pointer over a link at the start", 240, 160,
         {Link(100, 70, 40, 20, 1, QStringLiteral("Go 去"))}},
    };
    return pages;
}

// One book of all the pages, built as MakeROM builds it and booted once in the emulator.
class HandheldScreenTest : public ::testing::Test
{
protected:
    // The whole suite shares one book, one ROM and one emulator session; an ASSERT failing here
    // only leaves this function early, so the statics may stay null.
    static void SetUpTestSuite()
    {
        sDir = new QTemporaryDir;
        Library library(sDir->path());
        ASSERT_TRUE(library.EnsureFolders());
        sBook = new Book;
        sBook->BookName = QStringLiteral("Screens");
        for (const PageCase &c : Pages()) {
            const QString path = QDir(sDir->path()).filePath(QString::fromLatin1(c.name) + ".png");
            // The page is still added, so the book keeps one page for each case even when the file
            // holds no picture.
            if (c.width == 0) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("not a picture");
            } else {
                test::SavePicture(PatternPicture(c.width, c.height), path, "PNG");
            }
            sBook->AddPage(path);
            // Items are appended to the page just added, whose index is PageCount - 1.
            for (const HoterEntry &item : c.items)
                sBook->AppendHoter(sBook->PageCount - 1, item.X, item.Y, item.Width, item.Height,
                                   item.NextPageID, item.Color, item.Text);
        }
        const RomSourcesResult sources = LoadRomSources(library);
        ASSERT_TRUE(sources.ok) << sources.reason.toStdString();
        const RomBuild build = AssembleRom(*sBook, sources.sources);
        ASSERT_TRUE(build.ok) << build.reason.toStdString();
        sImage = new QByteArray(build.image);
        sSession = new EngineSession;
        ASSERT_TRUE(sSession->Load(std::span(reinterpret_cast<const uint8_t *>(sImage->constData()),
                                             size_t(sImage->size()))));
        // Boots the ROM and waits until the engine has settled on the first page, the state that
        // the page tests start from.
        ASSERT_TRUE(sSession->RunUntilSettledOn(0, EngineSession::MaxBootFrames));
    }

    static void TearDownTestSuite()
    {
        // Deleted in reverse order of creation.
        delete sSession;
        delete sImage;
        delete sBook;
        delete sDir;
    }

    static void GoTo(int page)
    {
        // Skips the change when the session is already on the page, so walking the pages in order
        // needs no extra page change.
        if (sSession->Vars().CurrentPage == page)
            return;
        ASSERT_TRUE(sSession->BeginChangeTo(page));
        ASSERT_TRUE(sSession->RunUntilSettledOn(page, EngineSession::PageChangeFrames));
    }

    static HandheldScreen View(int page)
    {
        // The glyph table is loaded once, on the first call, and then reused for every view.
        static const QByteArray zimo = LoadResource(QStringLiteral("ZIMO")).value_or(QByteArray());
        HandheldScreen screen;
        screen.Load(EncodeHandheldPage(sBook->Pages[page]), zimo);
        return screen;
    }

    static inline QTemporaryDir *sDir = nullptr;
    static inline Book *sBook = nullptr;
    static inline QByteArray *sImage = nullptr;
    static inline EngineSession *sSession = nullptr;
};

using test::SameScreen;

TEST_F(HandheldScreenTest, EachPageIsTheEmulatorsScreenOnceSettled)
{
    for (int page = 0; page < Pages().size(); ++page) {
        SCOPED_TRACE(Pages()[page].name);
        GoTo(page);
        const HandheldScreen view = View(page);
        // The BGR555 screens are compared first; the RGB comparison then masks off alpha and
        // counts pixels that differ from the emulator's 8-bit expansion.
        EXPECT_TRUE(SameScreen(view.Screen(), sSession->handheld().ScreenBgr555()));
        // The picture as the emulator expands it to 8-bit channels, pixel for pixel.
        const std::vector<uint32_t> rgb = sSession->handheld().ScreenRgb();
        const QImage image = view.Image();
        ASSERT_EQ(image.size(), QSize(HandheldScreenWidth, HandheldScreenHeight));
        int differing = 0;
        for (int y = 0; y < HandheldScreenHeight; ++y)
            for (int x = 0; x < HandheldScreenWidth; ++x)
                differing += (image.pixel(x, y) & 0xFFFFFF) != rgb[size_t(y * HandheldScreenWidth + x)];
        EXPECT_EQ(differing, 0);
        // Same start state as the engine's: view, pointer, hover.
        const EngineVars engine = sSession->Vars();
        EXPECT_EQ(view.vars().ViewX, engine.ViewX);
        EXPECT_EQ(view.vars().ViewY, engine.ViewY);
        EXPECT_EQ(view.vars().PointerX, engine.PointerX);
        EXPECT_EQ(view.vars().PointerY, engine.PointerY);
        EXPECT_EQ(view.vars().HoverTarget, engine.HoverTarget);
    }
}

TEST_F(HandheldScreenTest, TheStartPointerIsTheHandOverALinkAndTheArrowElsewhere)
{
    // Page 8's start pointer lies over its link and page 0 has none; page 1's link covers the
    // whole picture, so it is under the pointer wherever that starts.
    EXPECT_EQ(View(8).vars().HoverTarget, 0);  // a link to page 1, counted from 0
    EXPECT_EQ(View(0).vars().HoverTarget, -1);
    EXPECT_EQ(View(1).vars().HoverTarget, 0);  // the link over the whole small picture
}

// Scrolling the view moves it as R with a direction does on the handheld, pointer included.
TEST_F(HandheldScreenTest, ScrollingIsRWithADirection)
{
    // Keys are held for the given frames, and the view is scrolled by two pixels per frame in the
    // matching direction.
    struct Scroll
    {
        int page;
        uint16_t keys;
        Direction direction;
        int frames;
    };
    const Scroll scrolls[] = {
        {3, emu::KeyR | emu::KeyRight, Direction::Right, 30},   // wider: 60 px
        {3, emu::KeyR | emu::KeyRight, Direction::Right, 200},  // stops at the right edge
        {4, emu::KeyR | emu::KeyDown, Direction::Down, 100},
        {5, emu::KeyR | emu::KeyDown, Direction::Down, 40},
        {0, emu::KeyR | emu::KeyLeft, Direction::Left, 10},     // screen sized: never moves
    };
    for (const Scroll &s : scrolls) {
        SCOPED_TRACE(::testing::Message() << "page " << s.page << ", frames " << s.frames);
        // Each from the page's start.
        ASSERT_TRUE(sSession->BeginChangeTo(s.page));
        ASSERT_TRUE(sSession->RunUntilSettledOn(s.page, EngineSession::PageChangeFrames));
        sSession->handheld().HoldKeys(s.keys);
        sSession->RunFrames(s.frames);
        sSession->handheld().HoldKeys(0);
        // After the keys are released, one more frame lets the last move reach the emulator's
        // screen before the comparison.
        sSession->RunFrames(1); // the last move reaches the screen in the next frame

        HandheldScreen view = View(s.page);
        view.Scroll(s.direction, 2 * s.frames);
        EXPECT_EQ(view.vars().ViewX, sSession->Vars().ViewX);
        EXPECT_EQ(view.vars().ViewY, sSession->Vars().ViewY);
        EXPECT_TRUE(SameScreen(view.Screen(), sSession->handheld().ScreenBgr555()));
    }
}

TEST(HandheldPage, TextsAreCutAsTheBuildCutsThemAndRefusedItemsLeftOut)
{
    PageEntry page;
    page.MidiId = 255;
    page.HoterCount = 3;
    // The 70-character text is longer than the field and gets shortened; X = -1 makes the second
    // item refused.
    page.Hoters = {Text(0, 0, QString(70, QLatin1Char('a'))), Text(-1, 0, QStringLiteral("no")),
                   Text(5, 5, QStringLiteral("ok"))};
    const HandheldPage encoded = EncodeHandheldPage(page, EmptyRaster());
    EXPECT_FALSE(encoded.problem.isEmpty()); // X = -1 stops the build
    // Records map to items 0 and 2, skipping the refused one, and only record 0 was shortened.
    EXPECT_EQ(encoded.itemOfRecord, (QList<int>{0, 2}));
    EXPECT_EQ(encoded.shortenedRecords, (QList<int>{0}));
    // The first record's text field holds 63 bytes and its terminator.
    const QByteArray field = encoded.data.mid(8 + 12, 64);
    EXPECT_EQ(field.indexOf('\0'), 63);

    HandheldScreen screen;
    screen.Load(encoded, LoadResource(QStringLiteral("ZIMO")).value_or(QByteArray()));
    // The 63 kept characters draw 63 narrow glyphs of 6 pixels each.
    EXPECT_EQ(DrawnTextRect(screen, screen.vars().ItemAddress).width(), 63 * 6);
}

// A picture file changed on disk is converted again; an unchanged one comes from the cache.
TEST(RasterCache, KeepsAPictureOnlyWhileItsFileStaysTheSame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.png"));
    test::SavePicture(test::SolidPicture(4, 2, qRgb(255, 0, 0)), path, "PNG");
    RasterCache cache;
    // The first request converts the picture, and an unchanged file gives the same record again.
    const PictureRaster first = cache.Raster(path);
    ASSERT_EQ(first.status, PictureRaster::Status::Converted);
    EXPECT_EQ(cache.Raster(path).record, first.record);

    QFile file(path);
    test::SavePicture(test::SolidPicture(4, 3, qRgb(0, 0, 255)), path, "PNG");
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The modification time is moved 5 seconds ahead so that the change is seen even if the
    // rewrite lands within the same timestamp as the first save.
    file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    file.close();
    EXPECT_EQ(cache.Raster(path).record, ConvertPictureForRom(path).record);
    EXPECT_NE(cache.Raster(path).record, first.record);

    QFile::remove(path);
    // Once the file has been removed, the cache reports NotPicture instead of the stale record.
    EXPECT_EQ(cache.Raster(path).status, PictureRaster::Status::NotPicture);
}

} // namespace
} // namespace lw
