// The page copy built in budgeted steps during the fade-out: the same bytes as the host's one-shot
// drawing, its pieces in order, ready within the fade-out for pages with many long texts, and
// started afresh whenever it could serve the wrong page.

#include "engine/common/booklayout.h"
#include "engine/common/pagetexts.h"
#include "engine/common/textdraw.h"
#include "engine/logic/bookindex.h"
#include "engine/logic/pagepreparation.h"
#include "tests/engine/bookfixture.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace lw::test {
namespace {

using namespace preparation;

// The number of PrepareDuringFadeOut calls a page gets during one fade-out; the fade-out tests
// require the page copy to reach Prepared within this many calls.
constexpr int FadeOutSteps = 16;

// The page copy on the host, with a log of the writes in the order they came.
struct PageCopyRecorder
{
    // Holds a reference to the fixture's image vector rather than its data pointer, so each call
    // reads whatever that vector holds at the time; the vector must outlive the recorder.
    explicit PageCopyRecorder(const std::vector<uint8_t> &cartridge) : image(cartridge) {}

    const std::vector<uint8_t> &image;
    // Every halfword starts as 0xEEEE so that any part of the copy the preparation never writes
    // stays recognisable; the test for a page without raster relies on this.
    std::vector<uint16_t> copy = std::vector<uint16_t>(layout::PageCopyBytes / 2, 0xEEEE);
    std::vector<std::string> log;
    uint32_t nextCopyOffset = 0;
    // Once a single write breaks the rules checked in CopyRaster this stays false for good,
    // because Forget does not reset it; it therefore covers every run since the recorder was made.
    bool copiesInOrder = true;

    void CopyRaster(uint32_t romAddress, uint32_t offset, uint32_t bytes)
    {
        // A write counts as in order only if it starts exactly where the last one ended, copies
        // whole halfwords, at least one and at most one chunk, and stays inside the copy; for
        // example, writes of 100 bytes at 0 and then 100 at 100 keep it true, while a second write
        // at 98 clears it.
        copiesInOrder = copiesInOrder && offset == nextCopyOffset && bytes % 2 == 0 && bytes >= 2
                        && bytes <= CopyChunkBytes && offset + bytes <= layout::PageCopyBytes;
        // After an unbroken run from offset 0, this equals the total number of bytes copied, which
        // a test compares with the record's size.
        nextCopyOffset = offset + bytes;
        // romAddress is a bus address, so subtracting CartridgeBase turns it into an index into
        // the image vector.
        std::memcpy(reinterpret_cast<uint8_t *>(copy.data()) + offset,
                    image.data() + (romAddress - layout::CartridgeBase), bytes);
        log.push_back("copy");
    }
    void WriteRasterHeader(uint32_t width, uint32_t height)
    {
        // Writes only the first two halfwords, leaving the rest of the copy as it was; the log
        // entry carries the size so that tests can check where in the order the header came.
        copy[0] = uint16_t(width);
        copy[1] = uint16_t(height);
        log.push_back("header " + std::to_string(width) + "x" + std::to_string(height));
    }
    void DrawItemText(uint32_t item)
    {
        // Item and glyph table addresses are resolved through the current image on each call, then
        // drawn straight into the copy.
        const RomView rom = View(image);
        lw::DrawItemText(copy.data(), rom.Pointer(item), rom.Pointer(layout::GlyphTableAddress));
        log.push_back("text " + std::to_string(item));
    }
    // Clears only the log and the expected next offset, so a restarted preparation may copy from
    // offset 0 again without breaking the order check; the copy's contents and the copiesInOrder
    // flag survive.
    void Forget()
    {
        log.clear();
        nextCopyOffset = 0;
    }
};

// Gives a repeatable pattern; the seed shifts it so that the two pages of a book differ, for
// example pixel 1 with seed 1 is 37 + 101 = 138.
std::vector<uint16_t> Pixels(uint16_t width, uint16_t height, int seed)
{
    std::vector<uint16_t> pixels(size_t(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint16_t((i * 37 + size_t(seed) * 101) & 0xFFFF);
    return pixels;
}

// 63 bytes, enough to fill a text field up to its terminator.
const std::string Ascii63 =
    "The quick brown fox jumps over the lazy dog. The quick brown fo";
// The eight-byte run of two-byte codes repeats until the string reaches 64 bytes; cutting it to 62
// keeps 31 whole codes, and the final '.' brings it to 63 bytes.
const std::string Gbk63 = [] {
    std::string text;
    while (text.size() < 62)
        text += "\xCE\xD2\xC3\xC7\xB5\xC4\xCD\xBC"; // 我们的图
    text.resize(62);
    return text + ".";
}();

// One page of the given size with `items` texts one under the other, then a second small page.
FixtureBook TextBook(uint16_t width, uint16_t height, int items, const std::string &text)
{
    FixtureBook book;
    book.pageCount = 2;
    book.pages.resize(2);
    // Each text gets its own position and colour, so that texts drawn in the wrong place, drawn
    // twice or left out change the copy.
    for (int i = 0; i < items; ++i)
        book.pages[0].items.push_back(
            FixtureItem{uint16_t(i % 3), uint16_t(7 * i), 0, 0, 0, uint16_t(0x001F + 0x421 * i), text});
    book.rasterArea = RasterRecord(width, height, Pixels(width, height, 1));
    // Page 1's raster record starts right behind page 0's in the raster area.
    book.pages[1].rasterOffset = uint32_t(book.rasterArea.size());
    book.pages[1].items.push_back(FixtureItem{1, 1, 0, 0, 0, 0x7C00, "second page"});
    const std::vector<uint8_t> second = RasterRecord(30, 20, Pixels(30, 20, 2));
    book.rasterArea.insert(book.rasterArea.end(), second.begin(), second.end());
    return book;
}

class PagePreparationTest : public ::testing::Test
{
protected:
    // The order matters: the index is built from the new image, the recorder must refer to that
    // image, and the reset drops any preparation state left over from a previous book.
    void Build(const FixtureBook &book)
    {
        image = CartridgeImage(book);
        index = BookIndex{};
        IndexBook(index, View(image));
        recorder = std::make_unique<PageCopyRecorder>(image);
        ResetPreparation(prep);
    }

    // Page `page`'s raster record with its texts, drawn at once by the host's own page drawing.
    std::vector<uint16_t> Reference(int16_t page) const
    {
        // The expected result takes the page's raster record straight from the cartridge image and
        // lets the host's drawing put all of the texts on it at once.
        const PageLayout at = LocatePage(index, View(image), page);
        QByteArray record(reinterpret_cast<const char *>(image.data())
                              + (at.RasterAddress - layout::CartridgeBase),
                          qsizetype(at.CopyBytes()));
        // The page entry is an 8-byte header followed by 76 bytes for each item, the same sizes
        // the preparation walks.
        const uint32_t entry = index.PageTable[page] - layout::CartridgeBase;
        const QByteArrayView pageEntry(reinterpret_cast<const char *>(image.data()) + entry,
                                       qsizetype(8 + 76 * at.ItemCount));
        const std::vector<uint8_t> zimo = GlyphTable();
        EXPECT_TRUE(DrawPageTexts(record, pageEntry,
                                  QByteArrayView(reinterpret_cast<const char *>(zimo.data()),
                                                 qsizetype(zimo.size()))));
        std::vector<uint16_t> words(size_t(record.size()) / 2);
        std::memcpy(words.data(), record.constData(), size_t(record.size()));
        return words;
    }

    // Only the first CopyBytes() of the recorder's copy are compared, so a smaller page is not
    // compared against bytes left behind by a larger one.
    std::vector<uint16_t> CopyOf(int16_t page) const
    {
        const PageLayout at = LocatePage(index, View(image), page);
        return std::vector<uint16_t>(recorder->copy.begin(),
                                     recorder->copy.begin() + at.CopyBytes() / 2);
    }

    // Fade-out steps for `page` until it is prepared; the number of steps, or -1 after `limit`.
    int StepsToPrepare(int16_t page, int limit)
    {
        // The first call passes true, so every count starts from a fresh preparation even for a
        // page that is already prepared; the count returned is 1-based.
        vars.CurrentPage = page;
        for (int step = 0; step < limit; ++step) {
            PrepareDuringFadeOut(prep, vars, index, View(image), *recorder, step == 0);
            if (prep.Stage == Prepared)
                return step + 1;
        }
        return -1;
    }

    std::vector<uint8_t> image;
    BookIndex index{};
    EngineVars vars{};
    PagePreparation prep{};
    std::unique_ptr<PageCopyRecorder> recorder;
};

// ---- The same copy, whatever the pieces ---------------------------------------------------------

struct StepCase
{
    const char *name;
    uint16_t width, height;
    int items;
    std::string text;
    uint32_t budget;
};

void PrintTo(const StepCase &c, std::ostream *out)
{
    *out << c.name;
}

class PreparationInSteps : public PagePreparationTest, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(PreparationInSteps, GivesTheHostDrawingWithItsPiecesInOrder)
{
    // Each case pairs a page size and a set of texts with a per-step budget; steps are capped at
    // 1000 so that a preparation that stalls fails the test instead of hanging it.
    const StepCase c = GetParam();
    Build(TextBook(c.width, c.height, c.items, c.text));
    BeginPreparation(prep, index, View(image), 0);
    int steps = 0;
    while (prep.Stage != Prepared && steps < 1000) {
        const size_t before = recorder->log.size();
        // A step that neither finishes nor logs anything would mean no progress, which under a
        // fixed budget would repeat for ever.
        ContinuePreparation(prep, View(image), *recorder, c.budget);
        ASSERT_TRUE(prep.Stage == Prepared || recorder->log.size() > before)
            << "every step gets on, step " << steps;
        ++steps;
    }
    ASSERT_EQ(prep.Stage, Prepared);
    EXPECT_TRUE(recorder->copiesInOrder);
    EXPECT_EQ(recorder->nextCopyOffset, prep.Layout.CopyBytes()) << "the whole record, once";
    EXPECT_TRUE(CopyOf(0) == Reference(0)) << "the copy differs from the host's drawing";

    // The copies, then the header, then every text once in record order.
    std::vector<std::string> order;
    // Runs of consecutive "copy" entries are folded into one, so the expected order does not
    // depend on how many chunks the budget allowed.
    for (const std::string &entry : recorder->log)
        if (entry != "copy" || order.empty() || order.back() != "copy")
            order.push_back(entry);
    std::vector<std::string> expected = {"copy", "header " + std::to_string(c.width) + "x"
                                                     + std::to_string(c.height)};
    for (int i = 0; i < c.items; ++i)
        expected.push_back("text " + std::to_string(prep.Layout.ItemAddress + 76 * i));
    EXPECT_EQ(order, expected);
}

// The budgets range from a real fade-out step, through a larger fixed budget, to Unlimited; the
// NoItemsAtOnce case expects just the copy and the header.
INSTANTIATE_TEST_SUITE_P(
    Budgets, PreparationInSteps,
    ::testing::Values(StepCase{"ScreenAsciiFadeOutSteps", 240, 160, 20, Ascii63, FadeOutStepBudget},
                      StepCase{"ScreenGbkFadeOutSteps", 240, 160, 20, Gbk63, FadeOutStepBudget},
                      StepCase{"ScreenGbkSmallSteps", 240, 160, 20, Gbk63, 100000},
                      StepCase{"LargestFadeOutSteps", 434, 302, 20, Ascii63, FadeOutStepBudget},
                      StepCase{"LargestSmallSteps", 434, 302, 3, "short", 100000},
                      StepCase{"SmallPictureAtOnce", 100, 50, 5, Ascii63, Unlimited},
                      StepCase{"NoItemsAtOnce", 240, 160, 0, "", Unlimited}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Ready within the fade-out ------------------------------------------------------------------

struct FadeOutCase
{
    const char *name;
    uint16_t width, height;
    const std::string *text;
};

void PrintTo(const FadeOutCase &c, std::ostream *out)
{
    *out << c.name;
}

class PreparedDuringFadeOut : public PagePreparationTest,
                              public ::testing::WithParamInterface<FadeOutCase>
{
};

TEST_P(PreparedDuringFadeOut, TwentyLongTextsLeaveNothingForShowPage)
{
    const FadeOutCase c = GetParam();
    Build(TextBook(c.width, c.height, 20, *c.text));
    // Twenty 63-byte texts, both ASCII and two-byte, on the screen-sized and the largest page,
    // must be prepared within the sixteen steps.
    const int steps = StepsToPrepare(0, FadeOutSteps);
    EXPECT_GT(steps, 0) << "not ready after the sixteen fade-out steps";
    // Clearing the log first means any further copy or drawing done by FinishPreparation would
    // show up.
    recorder->Forget();
    FinishPreparation(prep, vars, index, View(image), *recorder);
    EXPECT_TRUE(recorder->log.empty()) << "ShowPage has nothing left to build";
    EXPECT_TRUE(CopyOf(0) == Reference(0));
}

INSTANTIATE_TEST_SUITE_P(Pages, PreparedDuringFadeOut,
                         ::testing::Values(FadeOutCase{"ScreenAscii", 240, 160, &Ascii63},
                                           FadeOutCase{"ScreenGbk", 240, 160, &Gbk63},
                                           FadeOutCase{"LargestAscii", 434, 302, &Ascii63},
                                           FadeOutCase{"LargestGbk", 434, 302, &Gbk63}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PreparationBudget, EveryStepCanDrawTheCostliestText)
{
    // A single step must be able to afford the dearest text, setup plus a full field of bytes, and
    // one whole copy chunk; otherwise a step could make no progress.
    EXPECT_GE(FadeOutStepBudget, TextSetupCycles + layout::TextFieldBytes * TextCyclesPerByte);
    EXPECT_GE(FadeOutStepBudget, CopyCost(CopyChunkBytes));
}

// ---- Never the wrong page -----------------------------------------------------------------------

TEST_F(PagePreparationTest, FirstFadeOutStepStartsAfreshEvenForTheSamePage)
{
    Build(TextBook(240, 160, 2, "ab"));
    ASSERT_GT(StepsToPrepare(0, FadeOutSteps), 0);
    recorder->Forget();
    // Passing true for the page that is already prepared must still rebuild it, so the first write
    // after Forget has to be a copy.
    PrepareDuringFadeOut(prep, vars, index, View(image), *recorder, true);
    ASSERT_FALSE(recorder->log.empty());
    EXPECT_EQ(recorder->log.front(), "copy") << "rebuilt from the cartridge";
    EXPECT_EQ(prep.Page, 0);
}

TEST_F(PagePreparationTest, AnotherTargetMidwayRestartsForIt)
{
    Build(TextBook(434, 302, 20, Ascii63));
    vars.CurrentPage = 0;
    // The largest page cannot be copied within one step, so the preparation is still in its
    // copying stage when the target changes.
    PrepareDuringFadeOut(prep, vars, index, View(image), *recorder, true);
    ASSERT_EQ(prep.Stage, CopyingRaster) << "the largest page takes more than one step";

    vars.CurrentPage = 1;
    recorder->Forget();
    // The target is now page 1 without the fresh-start flag; the preparation must notice the page
    // differs, restart, and finish the small second page within this one step.
    PrepareDuringFadeOut(prep, vars, index, View(image), *recorder, false);
    EXPECT_EQ(prep.Page, 1);
    EXPECT_EQ(prep.Stage, Prepared);
    EXPECT_TRUE(recorder->copiesInOrder) << "copied from the start again";
    EXPECT_TRUE(CopyOf(1) == Reference(1));
}

TEST_F(PagePreparationTest, ShowPageBuildsAPageNotPreparedWhole)
{
    Build(TextBook(240, 160, 20, Gbk63));
    // Reset leaves no page (-1), so FinishPreparation has to build the whole page at once.
    ResetPreparation(prep);
    EXPECT_EQ(prep.Page, -1);
    vars.CurrentPage = 0;
    FinishPreparation(prep, vars, index, View(image), *recorder);
    EXPECT_EQ(prep.Stage, Prepared);
    EXPECT_TRUE(CopyOf(0) == Reference(0));

    // Half-prepared for page 0, then shown as page 1.
    StepsToPrepare(0, 1);
    ASSERT_NE(prep.Stage, Prepared);
    vars.CurrentPage = 1;
    recorder->Forget();
    FinishPreparation(prep, vars, index, View(image), *recorder);
    EXPECT_EQ(prep.Page, 1);
    EXPECT_TRUE(CopyOf(1) == Reference(1));
}

TEST_F(PagePreparationTest, PageWithoutRasterGetsAnEmptyHeaderAndItsTexts)
{
    FixtureBook book = TextBook(240, 160, 2, "ab");
    // An offset past the end of the cartridge leaves the page without a raster record.
    book.pages[0].rasterOffset = 0x7FFFFFF0; // outside the cartridge
    Build(book);
    vars.CurrentPage = 0;
    FinishPreparation(prep, vars, index, View(image), *recorder);
    // Without a raster there is no copy: just a 0 by 0 header and one draw call for each of the
    // two texts.
    ASSERT_EQ(recorder->log.size(), 3u);
    EXPECT_EQ(recorder->log[0], "header 0x0");
    EXPECT_EQ(recorder->copy[0], 0);
    EXPECT_EQ(recorder->copy[1], 0);
    // The third halfword keeps its fill value, so drawing on a zero-sized picture wrote no pixels.
    EXPECT_EQ(recorder->copy[2], 0xEEEE) << "nothing drawn on a picture of no pixels";
}

// ---- Costs --------------------------------------------------------------------------------------

TEST(CopyBytesWithin, WholeHalfwordsUpToTheChunkAndWhatIsLeft)
{
    // The arguments are the bytes left and the cycle budget; only whole halfwords are granted, and
    // a budget of CopyCost(100) plus one cycle short of another halfword still gives 100 bytes.
    EXPECT_EQ(CopyBytesWithin(1000, CopyCost(2) - 1), 0u) << "not even one halfword";
    EXPECT_EQ(CopyBytesWithin(1000, CopyCost(2)), 2u);
    EXPECT_EQ(CopyBytesWithin(1000, CopyCost(100) + CopyCyclesPerHalfword - 1), 100u);
    EXPECT_EQ(CopyBytesWithin(1000, Unlimited), 1000u);
    // With an unlimited budget a large remainder is still capped at one chunk per call.
    EXPECT_EQ(CopyBytesWithin(262140, Unlimited), CopyChunkBytes);
}

TEST_F(PagePreparationTest, TextCostGrowsWithTheTextUpToTheFieldsEnd)
{
    FixtureBook book = TextBook(240, 160, 0, "");
    // The texts are empty, one byte, 63 bytes, and 63 bytes again; the last is changed below.
    for (const std::string &text : {std::string(), std::string("A"), Ascii63, Ascii63})
        book.pages[0].items.push_back(FixtureItem{0, 0, 0, 0, 0, 0, text});
    Build(book);
    const uint32_t items = index.PageTable[0] + layout::PageEntryHeaderBytes;
    // This overwrites the terminator of the fourth item's 63-byte text, so its text runs to the
    // end of the field with no terminator.
    image[items + 3 * 76 + layout::ItemText + 63 - layout::CartridgeBase] = 'x'; // no terminator
    const RomView rom = View(image);
    EXPECT_EQ(TextCost(rom, items), TextSetupCycles);
    EXPECT_EQ(TextCost(rom, items + 76), TextSetupCycles + TextCyclesPerByte);
    EXPECT_EQ(TextCost(rom, items + 2 * 76), TextSetupCycles + 63 * TextCyclesPerByte);
    // With no terminator the cost stops at the field's end, 64 bytes, rather than reading on into
    // the next record.
    EXPECT_EQ(TextCost(rom, items + 3 * 76), TextSetupCycles + 64 * TextCyclesPerByte);
}

} // namespace
} // namespace lw::test
