/*
 * Checks the in-memory book model: adding and deleting pages and items, what a deletion shifts and
 * what stays with a position, and how negative counts block additions. BookOf numbers PageSpare1
 * by position, which shows whether a field moves with its page or stays where it was.
 */
#include "model/book.h"
#include "tests/model/bookprinter.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

// Pages named after their pictures, with PageSpare1 = 1, 2, 3 ...
Book BookOf(std::initializer_list<const char *> pictures)
{
    Book book;
    int spare = 1;
    for (const char *picture : pictures) {
        book.AddPage(QString::fromUtf8(picture));
        // Pages.back() is the page just added; the running number marks each page's starting
        // position for later checks.
        book.Pages.back().PageSpare1 = spare++;
    }
    return book;
}

QStringList Pictures(const Book &book)
{
    QStringList paths;
    for (const PageEntry &page : book.Pages)
        paths.append(page.ImagePath);
    return paths;
}

TEST(BookModel, AddPageOnAnEmptyBook)
{
    Book book;
    book.AddPage("a.bmp");
    ASSERT_EQ(book.PageCount, 1);
    ASSERT_EQ(book.Pages.size(), 1);
    const PageEntry &page = book.Pages[0];
    EXPECT_EQ(page.ImagePath, "a.bmp");
    // A new page gets MidiId 255, and every other number is zero.
    EXPECT_EQ(page.MidiId, 255);
    EXPECT_EQ(page.HoterCount, 0);
    EXPECT_TRUE(page.Hoters.isEmpty());
    EXPECT_EQ(page.PageSpare1, 0);
    EXPECT_EQ(page.PageSpare2, 0);
    EXPECT_EQ(page.RomOffset, 0);
}

TEST(BookModel, DeletingTheOnlyPageThenAddingGivesAPageWithoutItems)
{
    Book book = BookOf({"a"});
    // The blank item fills the deleted page's item list, so the later page shows whether those
    // items leak into a new page at the same position.
    book.AddBlankHoter(0);
    book.DeletePage(0);
    EXPECT_EQ(book.PageCount, 0);
    EXPECT_TRUE(book.Pages.isEmpty());
    book.AddPage("b");
    EXPECT_EQ(book.Pages[0].HoterCount, 0);
    EXPECT_TRUE(book.Pages[0].Hoters.isEmpty());
}

TEST(BookModel, DeletePageKeepsLinksAndSpareValuesByPosition)
{
    Book book = BookOf({"A", "B", "C"});
    book.AppendHoter(2, 1, 2, 3, 4, 3, "0,0,0", "to C");
    book.Pages[2].PageSpare2 = 30;
    book.Pages[2].RomOffset = 300;

    // Deleting B moves C's picture and item down one place; the item's NextPageID stays 3 even
    // though C is now at index 1.
    book.DeletePage(1);
    EXPECT_EQ(book.PageCount, 2);
    EXPECT_EQ(Pictures(book), QStringList({"A", "C"}));
    ASSERT_EQ(book.Pages[1].HoterCount, 1);
    EXPECT_EQ(book.Pages[1].Hoters[0], (HoterEntry{1, 2, 3, 4, 3, "0,0,0", "to C"}));
    // Spare values and the raster offset stay with the position.
    EXPECT_EQ(book.Pages[1].PageSpare1, 2);
    EXPECT_EQ(book.Pages[1].PageSpare2, 0);
    EXPECT_EQ(book.Pages[1].RomOffset, 0);
}

TEST(BookModel, DeleteFirstPageShiftsEverythingButTheSpares)
{
    Book book = BookOf({"A", "B", "C"});
    book.SetMidiId(1, 7);
    book.DeletePage(0);
    EXPECT_EQ(Pictures(book), QStringList({"B", "C"}));
    // MidiId travels with the picture from index 1 to index 0, while the spare values 1 and 2 stay
    // at their positions.
    EXPECT_EQ(book.Pages[0].MidiId, 7);
    EXPECT_EQ(book.Pages[0].PageSpare1, 1);
    EXPECT_EQ(book.Pages[1].PageSpare1, 2);
}

TEST(BookModel, DeletePageBeforeAPageWithoutItemsEmptiesThatPosition)
{
    Book book = BookOf({"A", "B", "C"});
    book.AddBlankHoter(1);
    book.AddBlankHoter(1);
    book.DeletePage(0);
    EXPECT_EQ(book.Pages[0].HoterCount, 2);
    book.DeletePage(0);
    // The first deletion moves B's two items to position 0; the second moves C, which has none,
    // and B's items must not linger there.
    EXPECT_EQ(book.Pages[0].HoterCount, 0);
    EXPECT_TRUE(book.Pages[0].Hoters.isEmpty());
}

TEST(BookModel, SetPagePictureKeepsItemsAndMusic)
{
    Book book = BookOf({"big"});
    book.AppendHoter(0, 500, 500, 10, 10, 1, "1,2,3", "far out");
    book.SetMidiId(0, -5);
    // Only the picture changes: the item at 500,500 and the negative MidiId are both kept as they
    // are.
    book.SetPagePicture(0, "small");
    EXPECT_EQ(book.Pages[0].ImagePath, "small");
    EXPECT_EQ(book.Pages[0].HoterCount, 1);
    EXPECT_EQ(book.Pages[0].Hoters[0].X, 500);
    EXPECT_EQ(book.Pages[0].MidiId, -5);
}

TEST(BookModel, DeleteHoterMovesLaterItemsDown)
{
    Book book = BookOf({"A"});
    for (int k = 0; k < 3; ++k)
        book.AppendHoter(0, k, 0, 0, 0, 0, QString(), QString::number(k));
    book.DeleteHoter(0, 1);
    ASSERT_EQ(book.Pages[0].HoterCount, 2);
    EXPECT_EQ(book.Pages[0].Hoters[0].Text, "0");
    EXPECT_EQ(book.Pages[0].Hoters[1].Text, "2");
    EXPECT_EQ(book.Pages[0].Hoters[1].X, 2);
}

TEST(BookModel, BlankItemAfterDeletingTheOnlyItemIsFresh)
{
    Book book = BookOf({"A"});
    book.AppendHoter(0, 1, 2, 3, 4, 5, "9,9,9", "x");
    book.DeleteHoter(0, 0);
    book.AddBlankHoter(0);
    ASSERT_EQ(book.Pages[0].HoterCount, 1);
    // The new item equals a default HoterEntry: nothing of the deleted item is reused.
    EXPECT_EQ(book.Pages[0].Hoters[0], HoterEntry{});
}

TEST(BookModel, NegativeCountsTakeNoEntries)
{
    Book book;
    book.PageCount = -2;
    book.AddPage("a");
    // With a negative page count, AddPage adds nothing and leaves the count alone; the same holds
    // below for AddBlankHoter and AppendHoter on a negative item count.
    EXPECT_EQ(book.PageCount, -2);
    EXPECT_TRUE(book.Pages.isEmpty());

    Book damaged = BookOf({"A"});
    damaged.Pages[0].HoterCount = -1;
    damaged.AddBlankHoter(0);
    damaged.AppendHoter(0, 1, 1, 1, 1, 1, "", "");
    EXPECT_EQ(damaged.Pages[0].HoterCount, -1);
    EXPECT_TRUE(damaged.Pages[0].Hoters.isEmpty());
}

} // namespace
} // namespace lw
