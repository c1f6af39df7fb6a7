// The engine's plain logic on the host: book index, page location and placement, blit rectangles,
// hit test, pointer and view movement, key map, page changes, fades and the transition.

#include "engine/logic/bookindex.h"
#include "engine/logic/keys.h"
#include "engine/logic/pagechange.h"
#include "engine/logic/pagelayout.h"
#include "engine/logic/pointer.h"
#include "engine/logic/transition.h"
#include "tests/engine/bookfixture.h"
#include "tests/engine/workedexample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lw::test {
namespace {

// ---- Book index -------------------------------------------------------------------------------

TEST(IndexBook, WorkedExample)
{
    // The worked example book is built into a cartridge image and indexed, and a shared check
    // compares every index field.
    const std::vector<uint8_t> image = CartridgeImage(WorkedExampleBook());
    BookIndex index{};
    IndexBook(index, View(image));
    ExpectWorkedExampleIndex(index);
}

TEST(IndexBook, EntriesRunningPastTheCartridgeAreLeftOut)
{
    FixtureBook book;
    book.pageCount = 5; // only two entries written, then the image ends
    book.pages.resize(2);
    const std::vector<uint8_t> image = CartridgeImage(book);
    BookIndex index{};
    IndexBook(index, View(image));
    // Only the two entries that exist are counted, not the five the header claims.
    EXPECT_EQ(index.PageCount, 2);
    // The raster area starts right after a 4-byte book header and the two 8-byte entries that fit.
    EXPECT_EQ(index.RasterBase, BookStart + 4 + 16);
}

TEST(IndexBook, EntryWithHugeItemCountEndsTheWalk)
{
    FixtureBook book;
    book.pageCount = 3;
    book.pages.resize(3);
    std::vector<uint8_t> image = CartridgeImage(book);
    // The first page entry, as an index into the image.
    const uint32_t entry0 = BookStart + 4 - layout::CartridgeBase;
    // Bytes 6 and 7 of the entry hold its little-endian item count.
    image[entry0 + 6] = 0xFF; // 65,535 items in an entry of 8 bytes
    image[entry0 + 7] = 0xFF;
    BookIndex index{};
    IndexBook(index, View(image));
    // Entry 0 is still counted, but the next entry would lie beyond its 65,535 items, so the walk
    // ends there.
    EXPECT_EQ(index.PageCount, 1);
    // The base is placed past the entry and its items at 76 bytes each: 76 × 65,535 = 4,980,660
    // bytes.
    EXPECT_EQ(index.RasterBase, BookStart + 4 + 8 + 76 * 65535u);
}

TEST(IndexBook, GlyphTableLengthOutsideTheCartridgeLeavesAnEmptyBook)
{
    FixtureBook book;
    book.pageCount = 1;
    book.pages.resize(1);
    std::vector<uint8_t> image = CartridgeImage(book);
    // The glyph table starts right after the engine image, and its first four bytes are
    // overwritten so that the length read there points outside the cartridge.
    const uint32_t g = layout::EngineImageSize;
    image[g] = image[g + 1] = image[g + 2] = image[g + 3] = 0xF0;
    BookIndex index{};
    IndexBook(index, View(image));
    // Neither logos nor pages are indexed once the glyph table length is out of range.
    EXPECT_EQ(index.LogoCount, 0);
    EXPECT_EQ(index.PageCount, 0);
}

TEST(IndexBook, LogosBeyondTheCartridgeAreNotIndexed)
{
    FixtureBook book;
    book.logoCount = 8;
    book.logos = {LogoPicture(1), LogoPicture(2)}; // the image ends after two logos
    const std::vector<uint8_t> image = CartridgeImage(book);
    BookIndex index{};
    IndexBook(index, View(image));
    // The six logos the header claims beyond the image end are dropped, and no page is found after
    // them.
    EXPECT_EQ(index.LogoCount, 2);
    EXPECT_EQ(index.PageCount, 0);
}

// ---- Page location ----------------------------------------------------------------------------

class LocatePageTest : public ::testing::Test
{
protected:
    // Builds the cartridge, resets the index and indexes the book into the fixture's members, so
    // later LocatePage calls in the test read the same image.
    std::vector<uint8_t> Image(const FixtureBook &book)
    {
        image = CartridgeImage(book);
        index = BookIndex{};
        IndexBook(index, View(image));
        return image;
    }
    std::vector<uint8_t> image;
    BookIndex index{};
};

TEST_F(LocatePageTest, PageOutsideTheBookHasNoRasterAndNoItems)
{
    FixtureBook book;
    book.pageCount = 1;
    book.pages.resize(1);
    book.pages[0].items.resize(2);
    book.rasterArea = RasterRecord(2, 1, {1, 2});
    Image(book);
    // Negative pages, page 1 (one past the last), and large numbers all lie outside a one-page
    // book.
    for (const int32_t page : {-1, 1, 1000, 32767}) {
        const PageLayout layout = LocatePage(index, View(image), page);
        EXPECT_EQ(layout.RasterAddress, 0u) << page;
        EXPECT_EQ(layout.ItemCount, 0) << page;
        // Nothing is copied for a page that does not exist.
        EXPECT_EQ(layout.CopyBytes(), 0u) << page;
    }
    const PageLayout first = LocatePage(index, View(image), 0);
    EXPECT_EQ(first.RasterAddress, index.RasterBase);
    EXPECT_EQ(first.Width, 2u);
    EXPECT_EQ(first.Height, 1u);
    EXPECT_EQ(first.ItemCount, 2);
    // Items start 8 bytes into the page's entry.
    EXPECT_EQ(first.ItemAddress, index.PageTable[0] + 8);
    // The 4-byte raster header plus 2 × 1 pixels of two bytes gives 8 bytes.
    EXPECT_EQ(first.CopyBytes(), 8u);
}

TEST_F(LocatePageTest, RasterTooLargeForThePageCopyLosesRows)
{
    FixtureBook book;
    book.pageCount = 1;
    book.pages.resize(1);
    book.rasterArea = RasterRecord(1000, 300, std::vector<uint16_t>(1000 * 300, 0x1234));
    Image(book);
    const PageLayout layout = LocatePage(index, View(image), 0);
    EXPECT_EQ(layout.Width, 1000u);
    // The height is cut to what fits in the page copy: 1000 columns of two bytes take 2,000 bytes
    // per row.
    EXPECT_EQ(layout.Height, 131u); // (262,144 - 4) / 2,000
    // 4 + 1000 × 131 × 2 = 262,004 bytes, within the 262,144-byte limit.
    EXPECT_LE(layout.CopyBytes(), layout::PageCopyBytes);
}

TEST_F(LocatePageTest, RasterCutByTheCartridgeEnd)
{
    FixtureBook book;
    book.pageCount = 2;
    book.pages.resize(2);
    book.pages[1].rasterOffset = 0x7FFFFFF0; // far beyond the image
    std::vector<uint8_t> raster = RasterRecord(100, 100, std::vector<uint16_t>(100 * 10, 7));
    book.rasterArea = raster; // header says 100 rows, only 10 follow
    Image(book);
    const PageLayout cut = LocatePage(index, View(image), 0);
    EXPECT_EQ(cut.Width, 100u);
    // Only the rows actually present before the cartridge ends are kept.
    EXPECT_EQ(cut.Height, 10u);
    const PageLayout outside = LocatePage(index, View(image), 1);
    // The page whose raster lies beyond the image gets no raster and zero width.
    EXPECT_EQ(outside.RasterAddress, 0u);
    EXPECT_EQ(outside.Width, 0u);
}

// ---- Placement and the view's rectangle -------------------------------------------------------

struct PlacementCase
{
    uint32_t width, height;
    int32_t viewX, viewY, pointerX, pointerY;
    // An expected width of 0 means nothing is to be drawn.
    BlitArgs blit; // after clipping to the picture and the screen
};

class Placement : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(Placement, CentresSmallPicturesAndOpensLargeOnesAtTheTopLeft)
{
    const PlacementCase c = GetParam();
    EngineVars vars{};
    // PlacePage stores the size, sets the view offset and puts the pointer in the picture's
    // coordinates.
    PlacePage(vars, c.width, c.height);
    EXPECT_EQ(vars.PictureWidth, c.width);
    EXPECT_EQ(vars.PictureHeight, c.height);
    EXPECT_EQ(vars.ViewX, c.viewX);
    EXPECT_EQ(vars.ViewY, c.viewY);
    EXPECT_EQ(vars.PointerX, c.pointerX);
    EXPECT_EQ(vars.PointerY, c.pointerY);

    BlitArgs a = ViewBlitArgs(vars);
    // ClipBlit reports whether any rectangle remains to be copied.
    const bool any = ClipBlit(a, c.width, c.height);
    EXPECT_EQ(any, c.blit.w > 0);
    if (any) {
        EXPECT_EQ(a.srcX, c.blit.srcX);
        EXPECT_EQ(a.srcY, c.blit.srcY);
        EXPECT_EQ(a.dstX, c.blit.dstX);
        EXPECT_EQ(a.dstY, c.blit.dstY);
        EXPECT_EQ(a.w, c.blit.w);
        EXPECT_EQ(a.h, c.blit.h);
    }
}

// A 100 × 50 picture gets the view offset ((240 − 100) / 2, (160 − 50) / 2) = (70, 55), with the
// pointer at its centre (50, 25). For 101 × 51, both halves round down to 69, 54 and 50, 25. A
// 480-wide picture opens at the left, with the pointer at screen column 120. An empty picture is
// centred at 120, 80 and copies nothing.
INSTANTIATE_TEST_SUITE_P(
    Sizes, Placement,
    ::testing::Values(PlacementCase{240, 160, 0, 0, 120, 80, {0, 0, 0, 0, 240, 160}},
                      PlacementCase{100, 50, 70, 55, 50, 25, {0, 0, 70, 55, 100, 50}},
                      PlacementCase{101, 51, 69, 54, 50, 25, {0, 0, 69, 54, 101, 51}},
                      PlacementCase{480, 100, 0, 30, 120, 50, {0, 0, 0, 30, 240, 100}},
                      PlacementCase{200, 600, 20, 0, 100, 80, {0, 0, 20, 0, 200, 160}},
                      PlacementCase{0, 0, 120, 80, 0, 0, {0, 0, 0, 0, 0, 0}}),
    [](const auto &info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

TEST(ClipBlit, ScrolledViewShowsTheMatchingPartOfThePicture)
{
    EngineVars vars{};
    PlacePage(vars, 480, 300);
    // A view offset of −240 puts picture column 240 at screen column 0.
    vars.ViewX = -240;
    vars.ViewY = -140;
    BlitArgs a = ViewBlitArgs(vars);
    ASSERT_TRUE(ClipBlit(a, 480, 300));
    EXPECT_EQ(a.srcX, 240);
    EXPECT_EQ(a.srcY, 140);
    EXPECT_EQ(a.dstX, 0);
    EXPECT_EQ(a.dstY, 0);
    EXPECT_EQ(a.w, 240);
    EXPECT_EQ(a.h, 160);
}

TEST(ClipBlit, NothingToCopyNeverBecomesAFullTransfer)
{
    // Fields are source x and y, destination x and y, width and height; source column 5 is one
    // past a 5-wide picture.
    BlitArgs beyond{5, 0, 0, 0, 10, 10};
    EXPECT_FALSE(ClipBlit(beyond, 5, 5)) << "source column at the picture's width";
    // Destination column 240 is one past the 240-wide screen.
    BlitArgs empty{0, 0, 240, 0, 10, 10};
    EXPECT_FALSE(ClipBlit(empty, 20, 20)) << "starts right of the screen";
}

// ---- Hit test ---------------------------------------------------------------------------------

class HitTestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FixtureBook book;
        book.pageCount = 1;
        book.pages.resize(1);
        book.pages[0].items = {
            FixtureItem{10, 10, 20, 10, 5, 0, "first"},
            FixtureItem{15, 15, 20, 10, 6, 0, "overlaps the first"},
            FixtureItem{50, 10, 0, 10, 7, 0, "width 0"},
            FixtureItem{60, 10, 10, 0, 8, 0, "height 0"},
            FixtureItem{0, 0, 1, 1, 9, 0, "corner"},
        };
        image = CartridgeImage(book);
        IndexBook(index, View(image));
        const PageLayout page = LocatePage(index, View(image), 0);
        // The hit test reads the item list of page 0 through these two fields.
        vars.ItemAddress = page.ItemAddress;
        vars.ItemCount = page.ItemCount;
    }
    // Moves the pointer to picture coordinates (x, y), runs the hit test and returns the target
    // found, or −1.
    int16_t HoverAt(int32_t x, int32_t y)
    {
        vars.PointerX = x;
        vars.PointerY = y;
        HitTest(vars, View(image));
        return vars.HoverTarget;
    }
    std::vector<uint8_t> image;
    BookIndex index{};
    EngineVars vars{};
};

TEST_F(HitTestTest, FindsTheFirstItemWhoseRectangleHoldsThePointer)
{
    // Rectangles are half-open: the first item spans columns 10 to 29 and rows 10 to 19.
    EXPECT_EQ(HoverAt(10, 10), 5) << "top-left corner is inside";
    EXPECT_EQ(HoverAt(29, 19), 5) << "bottom-right corner is inside";
    EXPECT_EQ(HoverAt(30, 10), -1) << "one past the width";
    EXPECT_EQ(HoverAt(10, 20), -1) << "one past the height";
    EXPECT_EQ(HoverAt(20, 17), 5) << "overlap: the earlier item wins";
    // (32, 22) is outside the first item but inside the second, which spans columns 15 to 34 and
    // rows 15 to 24.
    EXPECT_EQ(HoverAt(32, 22), 6);
    EXPECT_EQ(HoverAt(50, 12), -1) << "width 0 is never hit";
    EXPECT_EQ(HoverAt(60, 10), -1) << "height 0 is never hit";
    // The one-pixel item at the corner holds only (0, 0).
    EXPECT_EQ(HoverAt(0, 0), 9);
}

// ---- Pointer and view -------------------------------------------------------------------------

TEST(PointerMovement, RightOnAWidePictureScrollsOnceTheScreenEdgeIsReached)
{
    EngineVars vars{};
    // A 480 × 100 picture opens at view 0, with the pointer at screen column 120.
    PlacePage(vars, 480, 100);
    const auto holdRight = [&](int frames) {
        // Each StepTwice call moves the pointer two pixels.
        for (int i = 0; i < frames; ++i)
            StepTwice(vars, Direction::Right, false);
    };
    holdRight(59); // 118 pixels: pointer at screen column 238
    EXPECT_EQ(vars.PointerX, 238);
    EXPECT_EQ(vars.ViewX, 0);
    holdRight(1);
    // The next two-pixel step would take the pointer to column 240, so it is held at 239 and the
    // view shifts by one instead.
    EXPECT_EQ(vars.PointerX + vars.ViewX, 239);
    EXPECT_EQ(vars.ViewX, -1);
    holdRight(50);
    EXPECT_EQ(vars.PointerX + vars.ViewX, 239) << "the pointer stays at the screen edge";
    // 50 more steps of two pixels move the view from −1 to −101.
    EXPECT_EQ(vars.ViewX, -101);
    holdRight(200);
    // The pointer stops on the last column, 479, and the view stops at 240 − 480 = −240.
    EXPECT_EQ(vars.PointerX, 479);
    EXPECT_EQ(vars.ViewX, -240) << "column 479 at the right edge under the pointer";
}

TEST(PointerMovement, StopsAtTheEdgesOfASmallPicture)
{
    EngineVars vars{};
    PlacePage(vars, 100, 50);
    for (int i = 0; i < 100; ++i) {
        StepTwice(vars, Direction::Left, false);
        StepTwice(vars, Direction::Up, false);
    }
    EXPECT_EQ(vars.PointerX, 0);
    EXPECT_EQ(vars.PointerY, 0);
    for (int i = 0; i < 100; ++i) {
        StepTwice(vars, Direction::Right, false);
        StepTwice(vars, Direction::Down, false);
    }
    EXPECT_EQ(vars.PointerX, 99);
    EXPECT_EQ(vars.PointerY, 49);
    for (const Direction d : {Direction::Left, Direction::Right, Direction::Up, Direction::Down})
        StepTwice(vars, d, true);
    // With the last argument true in every direction, the view still stays at the centred offset
    // (70, 55).
    EXPECT_EQ(vars.ViewX, 70) << "a picture no larger than the screen never scrolls";
    EXPECT_EQ(vars.ViewY, 55);
}

TEST(PointerMovement, ScrollingLeftHoldsThePointerAtTheScreenEdge)
{
    EngineVars vars{};
    PlacePage(vars, 480, 300);
    vars.ViewX = -100;
    // Picture column 339 plus view −100 puts the pointer at screen column 239.
    vars.PointerX = 339; // screen column 239
    StepTwice(vars, Direction::Left, true);
    // Moving left scrolls the view back two pixels, from −100 to −98.
    EXPECT_EQ(vars.ViewX, -98);
    EXPECT_EQ(vars.PointerX, 337) << "held at column 239, so it moves left in the picture";
    vars.ViewY = -10;
    vars.PointerY = 10; // screen row 0
    StepTwice(vars, Direction::Down, true);
    // Moving down at screen row 0 scrolls the view by −2; the pointer moves to 12, keeping screen
    // row 12 − 12 = 0.
    EXPECT_EQ(vars.ViewY, -12);
    EXPECT_EQ(vars.PointerY, 12);
}

TEST(PointerSprite, AttributesFollowPointerViewAndHover)
{
    EngineVars vars{};
    PlacePage(vars, 240, 160);
    vars.HoverTarget = -1;
    SpriteAttributes a = PointerAttributes(vars);
    // Attribute 0 carries the screen row 80 in its low bits.
    EXPECT_EQ(a.attr0, 0x6000 | 80);
    // The screen column 120 minus the hot-spot offset 16 gives 104.
    EXPECT_EQ(a.attr1, 0x8000 | 104) << "hot spot at column 16";
    EXPECT_EQ(a.attr2, 512);
    EXPECT_EQ(a.fill, 0);
    vars.PointerX = 5;
    vars.PointerY = 159;
    vars.HoverTarget = 3;
    a = PointerAttributes(vars);
    // 5 − 16 = −11, stored as 501 in the 9-bit field.
    EXPECT_EQ(a.attr1 & 0x1FF, (5 - 16) & 0x1FF) << "negative X wraps in the 9-bit field";
    EXPECT_EQ(a.attr0 & 0xFF, 159);
    // Hovering over a target raises the tile index by 16, from 512 to 528.
    EXPECT_EQ(a.attr2, 528);
    vars.HoverTarget = 0;
    EXPECT_EQ(PointerAttributes(vars).attr2, 528) << "page 0 is a link target too";
}

// ---- Keys and page changes --------------------------------------------------------------------

struct KeyCase
{
    const char *name;
    uint16_t held;
    int16_t current, previous, hover;
    uint16_t pageCount;
    // −1 marks that there is no previous page.
    int16_t expectCurrent, expectPrevious;
    bool expectChange;
    int32_t expectPointerX, expectPointerY;
};

class KeyMap : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(KeyMap, ActsOnHeldKeysInOrder)
{
    const KeyCase c = GetParam();
    EngineVars vars{};
    PlacePage(vars, 240, 160);
    vars.EngineState = Idle;
    vars.PagePending = 0;
    vars.CurrentPage = c.current;
    vars.PreviousPage = c.previous;
    vars.HoverTarget = c.hover;
    int reads = 0;
    // The callback returns the key register active-low: every held key reads as a 0 bit in the low
    // ten bits.
    HandleKeys(vars, c.pageCount, [&] {
        ++reads;
        return uint16_t(~c.held & 0x3FF);
    });
    EXPECT_EQ(vars.CurrentPage, c.expectCurrent);
    EXPECT_EQ(vars.PreviousPage, c.expectPrevious);
    // A page change starts the fade-out and marks one page pending.
    EXPECT_EQ(vars.EngineState, c.expectChange ? FadingOut : Idle);
    EXPECT_EQ(vars.PagePending, c.expectChange ? 1 : 0);
    EXPECT_EQ(vars.PointerX, c.expectPointerX);
    EXPECT_EQ(vars.PointerY, c.expectPointerY);
    EXPECT_GE(reads, 7) << "KEYINPUT is read for every test";
}

// In AAndBSameFrame, A follows link 5 (current 5, previous 2), then B turns back (current 2,
// previous 5). StartOnFirstPage still starts a change, with previous set to 0. With L held, Right
// and Left turn pages and stop at page 9 of 10 or at page 0, while Up moves the pointer two rows.
// A diagonal moves two pixels on each axis. R with a direction leaves a screen-sized picture
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMap,
    ::testing::Values(
        KeyCase{"Nothing", 0, 2, 1, 5, 10, 2, 1, false, 120, 80},
        KeyCase{"AOverLink", KEY_A, 2, 1, 5, 10, 5, 2, true, 120, 80},
        KeyCase{"ANoLink", KEY_A, 2, 1, -1, 10, 2, 1, false, 120, 80},
        KeyCase{"BBack", KEY_B, 5, 2, -1, 10, 2, 5, true, 120, 80},
        KeyCase{"BNoHistory", KEY_B, 0, -1, -1, 10, 0, -1, false, 120, 80},
        KeyCase{"AAndBSameFrame", KEY_A | KEY_B, 2, -1, 5, 10, 2, 5, true, 120, 80},
        KeyCase{"StartOnFirstPage", KEY_START, 0, -1, -1, 10, 0, 0, true, 120, 80},
        KeyCase{"StartElsewhere", KEY_START, 7, 3, -1, 10, 0, 7, true, 120, 80},
        KeyCase{"LRight", KEY_L | KEY_RIGHT, 3, 1, -1, 10, 4, 3, true, 120, 80},
        KeyCase{"LRightOnLastPage", KEY_L | KEY_RIGHT, 9, 1, -1, 10, 9, 1, false, 120, 80},
        KeyCase{"LLeft", KEY_L | KEY_LEFT, 3, 1, -1, 10, 2, 3, true, 120, 80},
        KeyCase{"LLeftOnFirstPage", KEY_L | KEY_LEFT, 0, 1, -1, 10, 0, 1, false, 120, 80},
        KeyCase{"LAndRWithLeftTurnsBack", KEY_L | KEY_R | KEY_LEFT, 3, 1, -1, 10, 2, 3, true, 120, 80},
        KeyCase{"LWithUpMovesThePointer", KEY_L | KEY_UP, 3, 1, -1, 10, 3, 1, false, 120, 78},
        KeyCase{"DiagonalMovesTwoEachWay", KEY_RIGHT | KEY_DOWN, 3, 1, -1, 10, 3, 1, false, 122, 82},
        KeyCase{"RWithDirectionOnScreenSizedPicture", KEY_R | KEY_LEFT | KEY_UP, 3, 1, -1, 10, 3, 1,
                false, 120, 80},
        KeyCase{"SelectDoesNothing", KEY_SELECT, 3, 1, 5, 10, 3, 1, false, 120, 80}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PageChange, GoBackAlternatesBetweenTheLastTwoPages)
{
    EngineVars vars{};
    vars.CurrentPage = 2;
    vars.PreviousPage = -1;
    vars.HoverTarget = 5;
    // Following a link makes the hovered target current and records the old current page as
    // previous.
    FollowLink(vars);
    EXPECT_EQ(vars.CurrentPage, 5);
    // Going back swaps current and previous, so repeated calls alternate between the same two
    // pages.
    GoBack(vars);
    EXPECT_EQ(vars.CurrentPage, 2);
    EXPECT_EQ(vars.PreviousPage, 5);
    GoBack(vars);
    EXPECT_EQ(vars.CurrentPage, 5);
    EXPECT_EQ(vars.PreviousPage, 2);
}

// ---- Fades and the transition -----------------------------------------------------------------

// Records what the state machine asks of the hardware; ShowPage does what the engine's does to
// the state.
struct FakeHardware
{
    // ShowPage writes through this pointer, so it must be set before a transition uses ShowPage.
    EngineVars *vars = nullptr;
    std::vector<std::string> calls;
    int waited = 0;
    uint16_t bldcnt = 0;
    uint16_t bldy = 0;

    void WaitFrames(int32_t n)
    {
        waited += n;
        calls.push_back("wait " + std::to_string(n));
    }
    void SetBrightness(int32_t level)
    {
        bldcnt = BrightnessControl(bldcnt, level);
        // Level 0 only changes the control bits, so BLDY keeps its last value.
        if (level != 0)
            bldy = BrightnessY(level);
        calls.push_back("level " + std::to_string(level));
    }
    void SetBlendControl(uint16_t bits)
    {
        bldcnt = bits;
        calls.push_back("blend");
    }
    void ClearBlendEffect()
    {
        bldcnt &= uint16_t(~BLDCNT_EFFECT_MASK);
        calls.push_back("clear");
    }
    void PrepareNextPage(bool firstStep) { calls.push_back(firstStep ? "prepare first" : "prepare"); }
    void ShowPage()
    {
        // The fade-in starts fully black, at the negative end of the levels.
        vars->FadeLevel = -TransitionLevels;
        vars->PagePending = 0;
        vars->EngineState = FadingIn;
        calls.push_back("show");
    }
    void RevealPage() { calls.push_back("reveal"); }
    void UpdatePointer() { calls.push_back("pointer"); }
    void BlitView() { calls.push_back("blit"); }
    void HandleKeys() { calls.push_back("keys"); }
};

TEST(Brightness, ControlAndLevelPerSign)
{
    // A positive level sets 0x80 in the field, a negative one 0xC0, and level 0 clears it.
    EXPECT_EQ(BrightnessControl(0x3F3F, 5), 0x3FBF);
    EXPECT_EQ(BrightnessControl(0x3F3F, -5), 0x3FFF);
    EXPECT_EQ(BrightnessControl(0x3FFF, 0), 0x3F3F);
    EXPECT_EQ(BrightnessControl(0x3FBF, -1), 0x3FFF) << "the field is cleared before it is set";
    // BLDY gets the level's magnitude, so −16 gives 16.
    EXPECT_EQ(BrightnessY(-16), 16);
    EXPECT_EQ(BrightnessY(7), 7);
}

TEST(Fades, FadeOutOfZeroFramesDarkensAtOnce)
{
    FakeHardware hw;
    FadeOutBlocking(hw, 0);
    EXPECT_EQ(hw.waited, 0);
    EXPECT_EQ(hw.calls.front(), "blend");
    // With no frames to wait, the fade goes straight to the darkest step.
    EXPECT_EQ(hw.calls.back(), "level -15");
    EXPECT_EQ(hw.bldcnt, 0x3FFF);
    EXPECT_EQ(hw.bldy, 15);
}

TEST(Fades, FifteenFrameFadesStepOneLevelAFrame)
{
    FakeHardware out;
    FadeOutBlocking(out, 15);
    EXPECT_EQ(out.waited, 15);
    std::vector<std::string> expected = {"blend"};
    // Each of the 15 frames waits, then sets a level, from 0 down to −14; the final −15 follows
    // without a wait.
    for (int level = 0; level >= -14; --level) {
        expected.push_back("wait 1");
        expected.push_back("level " + std::to_string(level));
    }
    expected.push_back("level -15");
    EXPECT_EQ(out.calls, expected);

    FakeHardware in;
    FadeInBlocking(in, 15);
    EXPECT_EQ(in.waited, 15);
    expected.clear();
    for (int level = -15; level <= -1; ++level) {
        expected.push_back("wait 1");
        expected.push_back("level " + std::to_string(level));
    }
    // After −1 the fade-in sets level 0 and then switches the blend effect off.
    expected.push_back("level 0");
    expected.push_back("clear");
    EXPECT_EQ(in.calls, expected);
    EXPECT_EQ(FadeSteps, 15);
}

TEST(Transition, SixteenFramesOutOneToLoadSixteenIn)
{
    EngineVars vars{};
    FakeHardware hw;
    hw.vars = &vars;
    vars.CurrentPage = 0;
    vars.PreviousPage = -1;
    GoFirst(vars);
    std::vector<uint16_t> levels; // BLDY after each step, while an effect is on
    int steps = 0;
    // Runs frames until the engine is idle with no page pending; the assertion below stops a loop
    // that never settles.
    while (!(vars.EngineState == Idle && vars.PagePending == 0)) {
        FrameStep(vars, hw);
        ++steps;
        // Records 0 when no blend effect is on, so a cleared effect shows as level 0.
        levels.push_back((hw.bldcnt & BLDCNT_EFFECT_MASK) ? hw.bldy : 0);
        ASSERT_LT(steps, 100);
    }
    // 16 darkening frames, one frame to load the page and 16 brightening frames.
    EXPECT_EQ(steps, 33);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(levels[i], i + 1) << "darkening step " << i;
    EXPECT_EQ(hw.calls[0], "blend") << "BLDCNT set when the fade-out starts";
    // Every darkening step builds a share of the next page's copy, the first one afresh.
    std::vector<std::string> preparing;
    for (const std::string &call : hw.calls)
        if (call.rfind("prepare", 0) == 0)
            preparing.push_back(call);
    std::vector<std::string> expected(16, "prepare");
    expected[0] = "prepare first";
    EXPECT_EQ(preparing, expected);
    const auto firstShow = std::find(hw.calls.begin(), hw.calls.end(), "show");
    EXPECT_EQ(std::find(firstShow, hw.calls.end(), "prepare"), hw.calls.end())
        << "no preparation after the page is shown";
    EXPECT_EQ(levels[16], 16) << "the page loads while the screen is black";
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(levels[17 + i], 16 - i) << "brightening step " << i;
    EXPECT_EQ(levels[32], 0) << "the sixteenth sets level 1 and switches the effect off";
    EXPECT_EQ(std::count(hw.calls.begin(), hw.calls.end(), "show"), 1);
    const auto show = std::find(hw.calls.begin(), hw.calls.end(), "show");
    ASSERT_GE(hw.calls.end() - show, 3);
    // Right after show, the first fade-in step sets −16, the fully black level ShowPage starts
    // from.
    EXPECT_EQ(show[1], "level -16") << "first fade-in step, still black";
    EXPECT_EQ(show[2], "reveal") << "the page reaches the screen before it brightens";
    EXPECT_EQ(std::count(hw.calls.begin(), hw.calls.end(), "reveal"), 1);

    hw.calls.clear();
    FrameStep(vars, hw);
    // Once idle, a frame updates the pointer, copies the view and reads the keys, in that order.
    EXPECT_EQ(hw.calls, (std::vector<std::string>{"pointer", "blit", "keys"}));
}

} // namespace
} // namespace lw::test
