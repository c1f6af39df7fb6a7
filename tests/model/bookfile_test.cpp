/*
 * Tests the book file: BookToBytes turns a Book into separated fields, and BookFromBytes reads
 * them back, replacing whatever the Book held. As the cases show, each page is MidiId, PageSpare1,
 * PageSpare2, its item count, seven fields per item (X, Y, Width, Height, NextPageID, Color, Text)
 * and then the picture path. The page count is the last field. Damaged input is read field by
 * field, with a bounded run of fresh entries past the end. The disk tests go through LoadBook and
 * SaveBook, both directly and by way of a Library.
 */
#include "model/bookfile.h"
#include "model/library.h"
#include "tests/model/bookprinter.h"
#include "tests/support/bookfields.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lw {
namespace {

using test::ExampleFile;
using test::Fields;

Book Loaded(const QByteArray &bytes)
{
    Book book;
    BookFromBytes(book, bytes);
    return book;
}

// The example book: one page, one item.
Book ExampleBook()
{
    Book book;
    book.AddPage("C:\\p.bmp");
    book.AppendHoter(0, 10, 20, 0, 0, 0, "0,0,0", "Hi");
    return book;
}

TEST(BookFile, ExampleByteForByte)
{
    // Saving must give the reference bytes exactly, and loading those bytes must give the same
    // book back.
    EXPECT_EQ(BookToBytes(ExampleBook()), Fields(ExampleFile));
    EXPECT_EQ(Loaded(Fields(ExampleFile)), ExampleBook());
}

TEST(BookFile, EmptyBooks)
{
    // An empty book saves as just its count, and both that and a zero-byte file load as no pages.
    EXPECT_EQ(BookToBytes(Book()), QByteArray("0"));
    for (const QByteArray &bytes : {QByteArray("0"), QByteArray()}) {
        const Book book = Loaded(bytes);
        EXPECT_EQ(book.PageCount, 0);
        EXPECT_TRUE(book.Pages.isEmpty());
    }
}

TEST(BookFile, PageWithoutItemsTakesFiveFields)
{
    Book book;
    book.AddPage("a");
    // This reads as MidiId 255, two spare values of 0, an item count of 0 and picture a, followed
    // by the page count 1.
    EXPECT_EQ(BookToBytes(book), Fields("255|0|0|0|a|1"));
}

TEST(BookFile, LoadReplacesWhatWasThere)
{
    Book book = ExampleBook();
    book.AddPage("second");
    // Loading into a book that already had two pages leaves only the one page from the file.
    BookFromBytes(book, Fields("7|0|0|0|x|1"));
    EXPECT_EQ(book.PageCount, 1);
    ASSERT_EQ(book.Pages.size(), 1);
    EXPECT_EQ(book.Pages[0].MidiId, 7);
}

// Damaged files: what is read, shown by what saving it again writes.
struct DamagedCase
{
    const char *name;
    const char *file;
    int32_t pageCount;
    const char *savedAgain;
};

void PrintTo(const DamagedCase &c, std::ostream *os)
{
    *os << c.name;
}

class DamagedFileTest : public testing::TestWithParam<DamagedCase>
{};

TEST_P(DamagedFileTest, ReadsFieldByField)
{
    const DamagedCase &c = GetParam();
    // Each case is checked by its page count and by what a second save writes, which shows every
    // field as it was read.
    const Book book = Loaded(Fields(c.file));
    EXPECT_EQ(book.PageCount, c.pageCount);
    EXPECT_EQ(BookToBytes(book), Fields(c.savedAgain));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DamagedFileTest,
    testing::Values(
        DamagedCase{"EndsWithSeparator", "255|0|0|0|a|1|", 0, "0"},
        DamagedCase{"CountNotANumber", "255|0|0|0|a|one", 0, "0"},
        DamagedCase{"SingleFieldNotANumber", "hello", 0, "0"},
        // The count field itself is read as the third page's MidiId.
        DamagedCase{"CountAboveThePages", "1|0|0|0|a|2|0|0|0|b|3", 3,
                    "1|0|0|0|a|2|0|0|0|b|3|0|0|0||3"},
        DamagedCase{"OnlyTheCount", "2", 2, "2|0|0|0||0|0|0|0||2"},
        DamagedCase{"BlanksAndFractions", " 7 |12.6|12.5|0|a|1", 1, "7|13|12|0|a|1"},
        DamagedCase{"LettersAfterDigits", "12abc|-4|0|0|a|1", 1, "0|-4|0|0|a|1"},
        DamagedCase{"CountWithBlanksAndFraction", "9|0|0|0|a| 0.6 ", 1, "9|0|0|0|a|1"},
        DamagedCase{"NegativeCount", "255|0|0|0|a|-2", -2, "-2"},
        DamagedCase{"NegativeItemCount", "255|0|0|-3|a|1", 1, "255|0|0|-3|a|1"},
        DamagedCase{"LeftOverFieldsIgnored", "255|0|0|0|a|junk|more|1", 1, "255|0|0|0|a|1"},
        DamagedCase{"EmptyNumberFields", "||||a|1", 1, "0|0|0|0|a|1"},
        // A text that held 0xFF splits: the rest of the book reads one field late.
        DamagedCase{"SeparatorInAText", "255|0|0|1|0|0|0|0|0||A|B|p1|255|0|0|0|p2|2", 2,
                    "255|0|0|1|0|0|0|0|0||A|B|0|255|0|0|0|2"},
        // Items read past the end of the fields are fresh.
        DamagedCase{"ItemsPastTheEnd", "0|0|0|2|5|1", 1,
                    "0|0|0|2|5|1|0|0|0|||0|0|0|0|0||||1"}),
    [](const testing::TestParamInfo<DamagedCase> &info) { return info.param.name; });

TEST(BookFile, HugeCountsNeitherHangNorExhaustMemory)
{
    const Book pages = Loaded(Fields("1|0|0|0|a|2147483647"));
    // Two pages come from the fields (the count field is the second one's MidiId), then a
    // bounded run of fresh pages; the count follows what was made.
    EXPECT_EQ(pages.PageCount, 2 + FreshEntriesPastEnd);
    EXPECT_EQ(pages.Pages.size(), pages.PageCount);
    EXPECT_EQ(pages.Pages[1].MidiId, 2147483647);
    // The last page is a default PageEntry, made past the end of the fields.
    EXPECT_EQ(pages.Pages.back(), PageEntry{});

    const Book items = Loaded(Fields("0|0|0|2000000000|1"));
    ASSERT_EQ(items.PageCount, 1);
    // Here the item count is the huge one: the page count field becomes the first item's X, fresh
    // items follow, and HoterCount is lowered to match the list.
    EXPECT_EQ(items.Pages[0].HoterCount, 1 + FreshEntriesPastEnd);
    EXPECT_EQ(items.Pages[0].Hoters.size(), items.Pages[0].HoterCount);
    EXPECT_EQ(items.Pages[0].Hoters[0].X, 1);
}

TEST(BookFile, CountsWithinTheBoundAreKept)
{
    // A count of 1000 is kept as given: the one field makes the first page, whose MidiId is the
    // count itself, and the rest are fresh.
    const Book book = Loaded(Fields("1000"));
    EXPECT_EQ(book.PageCount, 1000);
    EXPECT_EQ(book.Pages.size(), 1000);
    EXPECT_EQ(book.Pages[0].MidiId, 1000);
}

TEST(BookFile, SaveThenLoadKeepsEveryField)
{
    Book book;
    book.AddPage(QString::fromUtf8("D:\\书\\第一页.png"));
    book.AddPage("/plain/path.bmp");
    book.SetMidiId(0, INT32_MIN);
    book.SetMidiId(1, INT32_MAX);
    book.Pages[0].PageSpare1 = -7;
    book.Pages[0].PageSpare2 = 65536;
    book.Pages[1].PageSpare1 = 1;
    book.Pages[1].RomOffset = 1234; // never stored
    book.AppendHoter(0, -1, 2, 300, 40, 5, "255,0,0", QString::fromUtf8("你好, world"));
    book.AppendHoter(0, INT32_MAX, INT32_MIN, 0, 0, 0, "", "");
    book.AppendHoter(1, 1, 1, 1, 1, 1, "  1,2,3 ", QString::fromUtf8("  both ends  "));
    // Only plain spaces at the ends are dropped: ideographic spaces, tabs and an inner NUL come
    // back unchanged.
    book.AppendHoter(1, 0, 0, 0, 0, 0, "x", QString::fromUtf8("\u3000全角\u3000"));
    book.AppendHoter(1, 0, 0, 0, 0, 0, "tab", QString::fromUtf8("\ttab\t"));
    book.AppendHoter(1, 0, 0, 0, 0, 0, "nul", QString::fromUtf8("a\0b", 3));
    book.AppendHoter(1, 0, 0, 0, 0, 0, "lacking",
                     QString::fromUtf8("\u0E01\U0001F600\uF8F5|\u20AC\u00E9"));

    // These bytes hold 60 fields, made of two pages of five, seven items of seven and the count,
    // so there are 59 separators.
    const QByteArray bytes = BookToBytes(book);
    Book back;
    BookFromBytes(back, bytes);

    Book expected = book;
    expected.Pages[1].RomOffset = 0;
    QList<HoterEntry> &items = expected.Pages[1].Hoters;
    items[0].Color = "1,2,3";        // spaces at the ends are not stored
    items[0].Text = "both ends";
    items[4].Text = QString::fromUtf8("??\u003F|\u20AC\u00E9"); // GBK lacks ก, 😀 and U+F8F5
    EXPECT_EQ(back, expected);
    // Nothing but the separators is 0xFF: every text comes back as one field.
    EXPECT_EQ(bytes.count('\xFF'), 2 * 5 + 7 * 7);
}

class BookFileOnDisk : public testing::Test
{
protected:
    QString path(const char *name) const { return mDir.filePath(QLatin1StringView(name)); }
    QTemporaryDir mDir;
};

TEST_F(BookFileOnDisk, NulBytesAtTheEndAreDroppedOnlyThere)
{
    QFile file(path("book"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The three NULs at the end of the file are dropped, but the NUL between a and b inside a text
    // stays, so the text is a, NUL, b.
    file.write(Fields("0|0|0|1|0|0|0|0|0||a") + QByteArray("\0b", 2) + Fields("|p|1")
               + QByteArray(3, '\0'));
    file.close();
    Book book;
    LoadBook(book, path("book"));
    ASSERT_EQ(book.PageCount, 1);
    EXPECT_EQ(book.Pages[0].Hoters[0].Text, QString::fromUtf8("a\0b", 3));
}

TEST_F(BookFileOnDisk, MissingFileIsCreatedEmptyAndGivesNoPages)
{
    Book book = ExampleBook();
    // LoadBook on a missing path empties the book it was given and leaves a zero-byte file behind.
    LoadBook(book, path("new"));
    EXPECT_EQ(book.PageCount, 0);
    EXPECT_TRUE(book.Pages.isEmpty());
    EXPECT_TRUE(QFile::exists(path("new")));
    EXPECT_EQ(QFile(path("new")).size(), 0);
}

TEST_F(BookFileOnDisk, SaveAndLoadThroughTheLibrary)
{
    const Library library(mDir.path());
    ASSERT_TRUE(library.EnsureFolders());
    Book book = ExampleBook();
    book.BookName = QString::fromUtf8("我的书");
    // SaveBook writes to the path BookFilePath gives for the book's name, and the file's bytes
    // match the reference exactly.
    ASSERT_TRUE(SaveBook(library, book));
    QFile file(library.BookFilePath(book.BookName));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Fields(ExampleFile));

    Book loaded;
    loaded.BookName = book.BookName;
    // Loading through the library finds the file by loaded.BookName alone.
    LoadBook(library, loaded);
    EXPECT_EQ(loaded, book);
}

TEST_F(BookFileOnDisk, NoBookOpenDoesNothing)
{
    const Library library(mDir.path());
    ASSERT_TRUE(library.EnsureFolders());
    Book book = ExampleBook(); // BookName empty
    // With no name, saving reports success yet writes nothing, and loading leaves the book
    // unchanged.
    EXPECT_TRUE(SaveBook(library, book));
    LoadBook(library, book);
    EXPECT_EQ(book, ExampleBook());
    EXPECT_TRUE(QDir(library.pageFolder()).isEmpty());
}

TEST_F(BookFileOnDisk, SaveIntoAMissingFolderFailsWithAMessage)
{
    QString error;
    // The error text names the path that could not be written.
    EXPECT_FALSE(SaveBook(ExampleBook(), path("no/such/folder/book"), &error));
    EXPECT_TRUE(error.contains("no/such/folder/book"));
}

} // namespace
} // namespace lw
