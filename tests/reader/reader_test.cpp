// Reading a book in mGBA: books built by `leafwork make-rom`, the screen after boot against the
// host's own drawing of the page, the page transition, and the keys.

#include "engine_symbols.h"
#include "rom/encodings.h"
#include "tests/reader/readerfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace lw::test {
namespace {

// ---- The first page after boot, as the placement cases give it -------------------------------

struct PlacementCase
{
    // Builds books in the reader fixture, boots them in the emulator and checks the engine's
    // variables, the pointer's sprite words and the screen against the host's ExpectedScreen
    // drawing. Parameterised suites cover where the first page's picture, texts and pointer land
    // for each picture size, and the frame-by-frame brightness of a page change for several target
    // pages. Fixed tests then drive the keys one press at a time, each waiting in RunUntilIdle for
    // a fade to finish before the next press: B goes back, Start goes to the first page, L turns
    // pages, directions move the pointer, R scrolls, and A follows links.
    int width, height;
    int32_t viewX, viewY, pointerX, pointerY;
};

class FirstPage : public ReaderTest, public ::testing::WithParamInterface<PlacementCase>
{
};

TEST_P(FirstPage, ShowsThePictureWithItsTextsPlacedAndThePointer)
{
    const PlacementCase c = GetParam();
    Book book;
    book.BookName = "placement";
    // Every case has its view and pointer spelled out: a picture that fits is centred, rounding
    // down, so 101 x 51 gives a view of (69, 54) and a pointer at (50, 25); a wider or taller side
    // starts at 0 with the pointer at the screen's centre; 0 x 0 puts the view at the screen's
    // centre and the pointer at (0, 0).
    book.AddPage(Picture("page.png", c.width, c.height, 3));
    // Texts at the picture's corner, in its middle, across its right edge and below it.
    book.AppendHoter(0, 0, 0, 0, 0, 0, "255,0,0", "Top left");
    // std::max keeps these positions non-negative for the small and empty pictures; in the 0 x 0
    // case both the edge text and the "below" text start at 0.
    book.AppendHoter(0, c.width / 3, c.height / 2, 0, 0, 0, "0,0,255", QString::fromUtf8("中文 and text"));
    book.AppendHoter(0, std::max(0, c.width - 20), 4, 0, 0, 0, "0,128,0", "cut at the edge");
    book.AppendHoter(0, 2, std::max(0, c.height - 5), 0, 0, 0, "0,0,0", "below");
    ASSERT_NO_FATAL_FAILURE(BuildAndBoot(book));

    const EngineVars vars = Vars();
    EXPECT_EQ(vars.CurrentPage, 0);
    EXPECT_EQ(vars.PictureWidth, uint32_t(c.width));
    EXPECT_EQ(vars.PictureHeight, uint32_t(c.height));
    EXPECT_EQ(vars.ViewX, c.viewX);
    EXPECT_EQ(vars.ViewY, c.viewY);
    EXPECT_EQ(vars.PointerX, c.pointerX);
    EXPECT_EQ(vars.PointerY, c.pointerY);
    EXPECT_TRUE(SameScreen(gba.ScreenBgr555(), ExpectedScreen()));
    // The expected pointer words use screen coordinates, picture position plus view. For 100 x 50
    // these are 0x6000 | 80 and 0x8000 | 104, the column shifted left by 16, with 512 as the third
    // word, the arrow.
    EXPECT_EQ(PointerOam(),
              (std::vector<uint16_t>{uint16_t(0x6000 | (c.pointerY + c.viewY)),
                                     uint16_t(0x8000 | (c.pointerX + c.viewX - 16)), 512, 0}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, FirstPage,
                         ::testing::Values(PlacementCase{240, 160, 0, 0, 120, 80},
                                           PlacementCase{100, 50, 70, 55, 50, 25},
                                           PlacementCase{101, 51, 69, 54, 50, 25},
                                           PlacementCase{480, 100, 0, 30, 120, 50},
                                           PlacementCase{200, 600, 20, 0, 100, 80},
                                           PlacementCase{0, 0, 120, 80, 0, 0}),
                         [](const auto &info) {
                             // Names each case by its size, such as "240x160".
                             return std::to_string(info.param.width) + "x"
                                    + std::to_string(info.param.height);
                         });

// ---- Page changes -----------------------------------------------------------------------------

class Reading : public ReaderTest
{
protected:
    // Pages 1..count of 240 x 160; the pointer starts at (120, 80).
    Book Pages(int count)
    {
        Book book;
        book.BookName = "reading";
        for (int i = 0; i < count; ++i)
            book.AddPage(Picture(QString("p%1.png").arg(i), 240, 160, i));
        return book;
    }
    // An item whose rectangle holds the pointer's start position.
    static void LinkUnderPointer(Book &book, int page, int nextPageId)
    {
        // The rectangle covers 100..140 by 70..90, so it holds the starting pointer (120, 80). The
        // target is a page number counted from 1: target 2 is page index 1.
        book.AppendHoter(page, 100, 70, 40, 20, nextPageId, "0,0,0", "link");
    }
    // White at (2, 2) of every test picture, and far from the pointer.
    int WhiteLevel() const { return gba.ScreenBgr555()[2 * ScreenWidth + 2] & 31; }
};

// The page a link leads to: plain, with twenty texts of 63 bytes (ASCII or GBK), or the largest
// picture with them. However long its copy takes to build, the change keeps its frames.
struct TargetPage
{
    const char *name;
    int width, height;
    QString line; // repeated to fill 63 text bytes; empty for no texts
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const TargetPage &page, std::ostream *out)
{
    *out << page.name;
}

class Transition : public Reading, public ::testing::WithParamInterface<TargetPage>
{
};

// The change lasts 33 frame steps: 16 that darken, 1 that loads the page, and 16 that brighten;
// levels[i] is the brightness seen after the (i + 1)th frame that follows the press.
TEST_P(Transition, TakesSixteenFramesOutOneToLoadSixteenInWithNoFrameSkipped)
{
    const TargetPage target = GetParam();
    Book book = Pages(1);
    book.AddPage(Picture("target.png", target.width, target.height, 7));
    LinkUnderPointer(book, 0, 2);
    if (!target.line.isEmpty()) {
        QString text = target.line;
        // The line is repeated until it has at least 63 bytes, then cut one character at a time.
        // With two-byte GBK characters the cut can stop at 62 bytes, so the length is at most 63.
        while (AnsiLength(text) < 63)
            text += target.line;
        while (AnsiLength(text) > 63)
            text.chop(1);
        // Below the white corner whose brightness the test follows, one under the other.
        for (int i = 0; i < 20; ++i)
            book.AppendHoter(1, i % 3, 12 + 7 * i, 0, 0, 0, "0,0,128", text);
    }
    ASSERT_NO_FATAL_FAILURE(BuildAndBoot(book));
    // 528 is the hand sprite; 512 is the arrow.
    ASSERT_EQ(PointerOam()[2], 528) << "the hand over a link";
    ASSERT_EQ(WhiteLevel(), 31);

    gba.HoldKeys(KeyA);
    gba.RunFrames(1); // the idle frame step reads A and starts the fade-out
    gba.HoldKeys(0);
    // Forty frames cover the 33 steps of the change and seven more that must stay at full
    // brightness.
    std::vector<int> levels;
    for (int i = 0; i < 40; ++i) {
        gba.RunFrames(1);
        levels.push_back(WhiteLevel());
    }
    // Each frame step runs at the start of a frame and the frame shows what it set; a step that
    // overran its frame would show one level in two frames.
    EXPECT_LT(levels[0], 31) << "the first darkening step";
    // Each step must be strictly darker than the one before. A step that overran its frame would
    // repeat a level and fail here.
    for (int i = 1; i < 16; ++i)
        EXPECT_LT(levels[i], levels[i - 1]) << "darkening, frame " << i;
    EXPECT_EQ(levels[15], 0) << "black after 16 steps";
    EXPECT_EQ(levels[16], 0) << "the step that loads the page";
    EXPECT_EQ(levels[17], 0) << "the first brightening step sets level 16";
    // levels[17] is 0, so strict growth from 18 to 31 shows that each of these brightening steps
    // reached the screen in its own frame.
    for (int i = 18; i < 32; ++i)
        EXPECT_GT(levels[i], levels[i - 1]) << "brightening, frame " << i;
    EXPECT_LT(levels[31], 31) << "level 2 in the fifteenth brightening step";
    EXPECT_EQ(levels[32], 31) << "full brightness after the sixteenth";
    EXPECT_EQ(levels[39], 31);
    EXPECT_EQ(Vars().CurrentPage, 1);
    EXPECT_EQ(Vars().PreviousPage, 0);
    EXPECT_EQ(Vars().EngineState, Idle);
    EXPECT_TRUE(SameScreen(gba.ScreenBgr555(), ExpectedScreen()));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, Transition,
    ::testing::Values(TargetPage{"Plain", 240, 160, {}},
                      TargetPage{"TwentyAsciiTexts", 240, 160,
                                 QStringLiteral("The quick brown fox jumps over the lazy dog. ")},
                      TargetPage{"TwentyGbkTexts", 240, 160,
                                 QString::fromUtf8("我们的图画书里有很多故事和图画，读者用方向键移动指针。")},
                      TargetPage{"LargestWithTwentyTexts", 434, 302,
                                 QString::fromUtf8("Picture 图画 and text 文字, ")}),
    [](const auto &info) { return std::string(info.param.name); });

// On page 0 with no earlier page, B changes nothing. After that, B goes to PreviousPage, which is
// then set to the page it left, so pressing B twice swaps between pages 2 and 5.
TEST_F(Reading, BackAndForthWithB)
{
    Book book = Pages(6);
    LinkUnderPointer(book, 2, 6); // page 3 (index 2) to page 6 (index 5)
    LinkUnderPointer(book, 0, 3);
    ASSERT_NO_FATAL_FAILURE(BuildAndBoot(book));
    Press(KeyB);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Vars().CurrentPage, 0) << "no page before the first";
    EXPECT_EQ(Vars().EngineState, Idle);

    Press(KeyA);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(Vars().CurrentPage, 2);
    Press(KeyA);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(Vars().CurrentPage, 5);
    Press(KeyB);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Vars().CurrentPage, 2);
    EXPECT_TRUE(SameScreen(gba.ScreenBgr555(), ExpectedScreen()));
    Press(KeyB);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Vars().CurrentPage, 5);
    EXPECT_EQ(Vars().PreviousPage, 2);
}

TEST_F(Reading, AAndBInOneFrameReloadTheSamePage)
{
    Book book = Pages(6);
    LinkUnderPointer(book, 0, 3);
    LinkUnderPointer(book, 2, 6);
    ASSERT_NO_FATAL_FAILURE(BuildAndBoot(book));
    Press(KeyA);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(Vars().CurrentPage, 2);
    // Pressing A and B in the same frame still starts a fade. The test expects page 2 to reload
    // with PreviousPage set to 5, the target of the link under the pointer.
    Press(KeyA | KeyB);
    EXPECT_EQ(Vars().EngineState, FadingOut);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Vars().CurrentPage, 2);
    EXPECT_EQ(Vars().PreviousPage, 5);
}

// Start fades and reloads even when page 0 is already showing, and then sets PreviousPage to 0.
// That is why the B that follows reloads page 0 once more.
TEST_F(Reading, StartReturnsToTheFirstPageEvenFromIt)
{
    Book book = Pages(3);
    LinkUnderPointer(book, 0, 3);
    ASSERT_NO_FATAL_FAILURE(BuildAndBoot(book));
    Press(KeyStart);
    EXPECT_EQ(Vars().EngineState, FadingOut) << "page 0 reloads";
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Vars().CurrentPage, 0);
    EXPECT_EQ(Vars().PreviousPage, 0);
    EXPECT_TRUE(SameScreen(gba.ScreenBgr555(), ExpectedScreen())) << "a fresh copy: shadows darkened once";
    Press(KeyB);
    EXPECT_EQ(Vars().EngineState, FadingOut) << "B reloads page 0 once more";
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Vars().CurrentPage, 0);
    EXPECT_TRUE(SameScreen(gba.ScreenBgr555(), ExpectedScreen()));
    Press(KeyA);
    ASSERT_TRUE(RunUntilIdle());
    Press(KeyStart);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Vars().CurrentPage, 0);
    EXPECT_EQ(Vars().PreviousPage, 2);
}

TEST_F(Reading, LWithLeftAndRightTurnsPagesAndStopsAtBothEnds)
{
    ASSERT_NO_FATAL_FAILURE(BuildAndBoot(Pages(3)));
    // Page 0 has no page before it, so L with Left starts no fade, and the pointer does not move
    // either.
    Press(KeyL | KeyLeft);
    EXPECT_EQ(Vars().EngineState, Idle) << "no page before page 0";
    EXPECT_EQ(Vars().PointerX, 120) << "L turns Left into a page turn, not a move";
    for (int page = 1; page <= 2; ++page) {
        Press(KeyL | KeyRight);
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(Vars().CurrentPage, page);
    }
    Press(KeyL | KeyRight);
    EXPECT_EQ(Vars().EngineState, Idle) << "no page after the last";
    EXPECT_EQ(Vars().CurrentPage, 2);
    // L and R held together with Left go back a page, so L takes precedence over R.
    Press(KeyL | KeyR | KeyLeft);
    EXPECT_EQ(Vars().EngineState, FadingOut) << "L wins over R";
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Vars().CurrentPage, 1);
    Press(KeyL | KeyUp);
    // One frame of Up moves the pointer 2 pixels, from 80 to 78, so L leaves Up and Down as plain
    // moves.
    EXPECT_EQ(Vars().PointerY, 78) << "L modifies only Left and Right";
}

TEST_F(Reading, HeldStartActsAgainAfterEachTransition)
{
    ASSERT_NO_FATAL_FAILURE(BuildAndBoot(Pages(2)));
    gba.HoldKeys(KeyStart);
    std::vector<int> idle;
    int showPages = 0;
    uint16_t before = Vars().EngineState;
    // Each cycle is 33 transition steps plus the one idle step that reads the held Start again, 34
    // frames in all, so three cycles fit and the idle frames are 34 apart.
    for (int i = 0; i < 3 * 34; ++i) {
        gba.RunFrames(1);
        const EngineVars vars = Vars();
        // A transition is counted once, on the frame where the state first becomes FadingIn.
        if (vars.EngineState == FadingIn && before != FadingIn)
            ++showPages;
        // A frame counts as idle only when the engine is Idle with no page pending.
        if (vars.EngineState == Idle && vars.PagePending == 0)
            idle.push_back(i);
        before = vars.EngineState;
    }
    gba.HoldKeys(0);
    // Each transition is 16 + 1 + 16 frame steps; the one idle step after it reads Start again.
    EXPECT_EQ(showPages, 3);
    EXPECT_EQ(idle, (std::vector<int>{33, 67, 101}));
}

// ---- Pointer, links and scrolling -------------------------------------------------------------

TEST_F(Reading, HeldDirectionMovesThePointerTwoPixelsAFrame)
{
    ASSERT_NO_FATAL_FAILURE(BuildAndBoot(Pages(1)));
    // Ten frames at 2 pixels a frame take the pointer from (120, 80) to (100, 60).
    Press(KeyLeft | KeyUp, 10);
    EXPECT_EQ(Vars().PointerX, 100);
    EXPECT_EQ(Vars().PointerY, 60);
    gba.RunFrames(1);
    EXPECT_TRUE(SameScreen(gba.ScreenBgr555(), ExpectedScreen()));
    Press(KeyLeft, 60);
    EXPECT_EQ(Vars().PointerX, 0) << "stops at the picture's edge";
    gba.RunFrames(1);
    const std::vector<uint16_t> oam = PointerOam();
    // The sprite column is 0 - 16 = -16, and only its low 9 bits are kept, which gives 0x1F0.
    EXPECT_EQ(oam[1] & 0x1FF, (0 - 16) & 0x1FF) << "X wraps in its 9 bits";
    EXPECT_TRUE(SameScreen(gba.ScreenBgr555(), ExpectedScreen()));
}

TEST_F(Reading, OverlappingLinksFollowTheEarlierItem)
{
    Book book = Pages(4);
    // Both rectangles hold (120, 80). The first item, with target 3, wins, so A ends on page index
    // 2.
    book.AppendHoter(0, 110, 75, 30, 20, 3, "0,0,0", "first");
    book.AppendHoter(0, 100, 70, 40, 20, 4, "0,0,0", "second");
    ASSERT_NO_FATAL_FAILURE(BuildAndBoot(book));
    Press(KeyA);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Vars().CurrentPage, 2);
}

TEST_F(Reading, ItemsOfWidthZeroAreTextsOnly)
{
    Book book = Pages(2);
    // A width of 0 or a height of 0 gives no link, so HoverTarget stays -1 and A does nothing.
    book.AppendHoter(0, 100, 70, 0, 20, 2, "255,0,0", "text only");
    book.AppendHoter(0, 100, 70, 40, 0, 2, "255,0,0", "flat");
    ASSERT_NO_FATAL_FAILURE(BuildAndBoot(book));
    EXPECT_EQ(Vars().HoverTarget, -1);
    EXPECT_EQ(PointerOam()[2], 512) << "the arrow";
    Press(KeyA);
    EXPECT_EQ(Vars().EngineState, Idle);
    EXPECT_EQ(Vars().CurrentPage, 0);
    EXPECT_TRUE(SameScreen(gba.ScreenBgr555(), ExpectedScreen())) << "their texts are drawn";
}

TEST_F(Reading, PointerTurnsIntoTheHandOverALink)
{
    Book book = Pages(2);
    book.AppendHoter(0, 130, 80, 10, 10, 2, "0,0,0", "x");
    ASSERT_NO_FATAL_FAILURE(BuildAndBoot(book));
    EXPECT_EQ(PointerOam()[2], 512);
    // Five frames take the pointer to x 130, the link's left edge, which counts as inside.
    // HoverTarget then reads 1 for the page's only item.
    Press(KeyRight, 5); // pointer x 130
    gba.RunFrames(1);
    EXPECT_EQ(Vars().HoverTarget, 1);
    EXPECT_EQ(PointerOam(), (std::vector<uint16_t>{0x6000 | 80, 0x8000 | (130 - 16), 528, 0}));
    EXPECT_TRUE(SameScreen(gba.ScreenBgr555(), ExpectedScreen()));
}

TEST_F(Reading, WidePictureScrollsWithThePointerAndWithR)
{
    Book book;
    book.BookName = "wide";
    book.AddPage(Picture("wide.png", 480, 270, 5));
    book.AppendHoter(0, 300, 100, 0, 0, 0, "0,0,255", "scrolls with the picture");
    ASSERT_NO_FATAL_FAILURE(BuildAndBoot(book));
    // 100 frames would take the pointer to 320. It is held at screen column 239, so the view moves
    // to 239 - 320 = -81. The next 100 frames stop the pointer at column 479, with the view at 240
    // - 480 = -240.
    Press(KeyRight, 100);
    EXPECT_EQ(Vars().PointerX + Vars().ViewX, 239) << "held at the screen's right edge";
    EXPECT_EQ(Vars().ViewX, -81);
    Press(KeyRight, 100);
    EXPECT_EQ(Vars().PointerX, 479);
    EXPECT_EQ(Vars().ViewX, -240);
    gba.RunFrames(1);
    EXPECT_TRUE(SameScreen(gba.ScreenBgr555(), ExpectedScreen()));

    // R scrolls the view 2 pixels a frame, from -240 to -220. The pointer moves with it to 239 +
    // 220 = 459, so it stays at the same screen column.
    Press(KeyR | KeyLeft, 10);
    EXPECT_EQ(Vars().ViewX, -220);
    EXPECT_EQ(Vars().PointerX, 459) << "kept at screen column 239";
    // The view stops at 160 - 270 = -110. The pointer's screen row would be 80 - 110, so it is
    // pushed to row 0, which is picture row 110.
    Press(KeyR | KeyDown, 100);
    EXPECT_EQ(Vars().ViewY, -110) << "the bottom row at the screen's bottom";
    EXPECT_EQ(Vars().PointerY, 110) << "pushed down to the screen's top row";
    gba.RunFrames(1);
    EXPECT_TRUE(SameScreen(gba.ScreenBgr555(), ExpectedScreen()));
}

TEST_F(Reading, SmallPictureNeitherScrollsNorLetsThePointerOut)
{
    Book book;
    book.BookName = "small";
    book.AddPage(Picture("small.png", 100, 50, 2));
    book.AddPage(Picture("p.png", 240, 160, 1));
    // Links whose rectangles start at the picture's width and at its height.
    book.AppendHoter(0, 100, 0, 20, 50, 2, "0,0,0", "");
    book.AppendHoter(0, 0, 50, 100, 10, 2, "0,0,0", "");
    ASSERT_NO_FATAL_FAILURE(BuildAndBoot(book));
    // The picture fits the screen, so R with any direction leaves the centred view (70, 55) and
    // the pointer (50, 25) where they are.
    for (const uint16_t keys : {KeyR | KeyLeft | KeyUp, KeyR | KeyRight | KeyDown}) {
        Press(keys, 5);
        const EngineVars vars = Vars();
        EXPECT_EQ(vars.ViewX, 70) << "R with a direction does nothing";
        EXPECT_EQ(vars.ViewY, 55);
        EXPECT_EQ(vars.PointerX, 50);
        EXPECT_EQ(vars.PointerY, 25);
    }
    // Forty frames would add 80 pixels, but the pointer stops at the last column and row, (99,
    // 49). The links start at x 100 and y 50, so neither is ever under it.
    Press(KeyRight | KeyDown, 40);
    EXPECT_EQ(Vars().PointerX, 99) << "stops at the picture's last column";
    EXPECT_EQ(Vars().PointerY, 49);
    EXPECT_EQ(Vars().HoverTarget, -1) << "links outside the picture are never under the pointer";
    Press(KeyA);
    EXPECT_EQ(Vars().EngineState, Idle);
    EXPECT_EQ(Vars().CurrentPage, 0);
    gba.RunFrames(1);
    EXPECT_TRUE(SameScreen(gba.ScreenBgr555(), ExpectedScreen()));
}

TEST_F(Reading, BlackPageKeepsThePointerAtTheCentreAndCanFollowALink)
{
    Book book;
    book.BookName = "black";
    // A picture of 0 x 0 puts the pointer at (0, 0), and directions cannot move it. The 1 x 1 link
    // at (0, 0) stays under it, so A still follows the link.
    book.AddPage(Picture("gone.png", 0, 0));
    book.AddPage(Picture("p.png", 240, 160, 1));
    book.AppendHoter(0, 0, 0, 1, 1, 2, "0,0,0", "");
    ASSERT_NO_FATAL_FAILURE(BuildAndBoot(book));
    Press(KeyRight | KeyDown, 5);
    EXPECT_EQ(Vars().PointerX, 0);
    EXPECT_EQ(Vars().PointerY, 0);
    EXPECT_EQ(Vars().HoverTarget, 1);
    Press(KeyA);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Vars().CurrentPage, 1);
}

} // namespace
} // namespace lw::test
