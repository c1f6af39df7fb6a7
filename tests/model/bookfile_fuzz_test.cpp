// The book file reader on random bytes: whatever a damaged file holds, reading it must neither
// crash nor hang, must give a model whose counts match its entries, and saving that model must
// read back as the same model (texts as the file keeps them).
#include "model/bookfile.h"
#include "platform/gbk.h"
#include "tests/model/bookprinter.h"

#include <gtest/gtest.h>

#include <random>

namespace lw {
namespace {

struct FuzzCase
{
    const char *name;
    const char *alphabet; // bytes to draw from; nullptr: any byte
    int maxBytes;
    uint32_t seed;
    int rounds = 200;
};

void PrintTo(const FuzzCase &c, std::ostream *os)
{
    *os << c.name;
}

QByteArray RandomBytes(std::mt19937 &random, const FuzzCase &c)
{
    const QByteArray alphabet = c.alphabet ? QByteArray(c.alphabet) : QByteArray();
    QByteArray bytes(int(random() % uint32_t(c.maxBytes + 1)), Qt::Uninitialized);
    for (char &b : bytes) {
        const uint32_t r = random();
        b = alphabet.isEmpty() ? char(r) : alphabet.at(qsizetype(r % uint32_t(alphabet.size())));
    }
    return bytes;
}

// The text as a save and a load leave it: spaces at the ends gone, GBK's "?" for what it lacks.
QString AsStored(const QString &text)
{
    QStringView view(text);
    while (!view.isEmpty() && view.front() == u' ')
        view = view.sliced(1);
    while (!view.isEmpty() && view.back() == u' ')
        view.chop(1);
    return GbkDecode(GbkEncode(view));
}

Book AsStored(Book book)
{
    for (PageEntry &page : book.Pages) {
        page.ImagePath = AsStored(page.ImagePath);
        for (HoterEntry &item : page.Hoters) {
            item.Color = AsStored(item.Color);
            item.Text = AsStored(item.Text);
        }
    }
    return book;
}

void ExpectCountsMatchEntries(const Book &book)
{
    if (book.PageCount < 0)
        EXPECT_TRUE(book.Pages.isEmpty());
    else
        EXPECT_EQ(book.Pages.size(), book.PageCount);
    for (const PageEntry &page : book.Pages) {
        if (page.HoterCount < 0)
            EXPECT_TRUE(page.Hoters.isEmpty());
        else
            EXPECT_EQ(page.Hoters.size(), page.HoterCount);
    }
}

class BookFileFuzz : public testing::TestWithParam<FuzzCase>
{};

TEST_P(BookFileFuzz, RandomBytesReadIntoAConsistentBookThatSavesAndReadsBack)
{
    const FuzzCase &c = GetParam();
    std::mt19937 random(c.seed);
    for (int round = 0; round < c.rounds; ++round) {
        const QByteArray bytes = RandomBytes(random, c);
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << bytes.toHex().constData());
        Book book;
        BookFromBytes(book, bytes);
        ExpectCountsMatchEntries(book);

        Book again;
        BookFromBytes(again, BookToBytes(book));
        EXPECT_EQ(again, AsStored(book));
        if (HasFailure())
            return; // one shown case is enough
    }
}

// Separators, digits, signs and blanks make most fields numbers and counts; the rest mixes in
// GBK pairs, lone lead bytes, NULs and letters.
INSTANTIATE_TEST_SUITE_P(
    Reader, BookFileFuzz,
    testing::Values(FuzzCase{"AnyBytes", nullptr, 400, 1},
                    FuzzCase{"MostlySeparators", "\xFF\xFF\xFF" "0123", 200, 2},
                    FuzzCase{"NumbersAndSeparators", "\xFF\xFF\xFF\xFF" "0123456789-+. ", 600, 3},
                    FuzzCase{"SmallCounts", "\xFF\xFF\xFF\xFF\xFF\xFF" "0112", 300, 4},
                    FuzzCase{"TextsAndNumbers",
                             "\xFF\xFF\xFF\xFF" "0123456789 -.,aZ\xD6\xD0\xCE\xC4\x81\x80\x00\x09",
                             600, 5},
                    // Nearly every count is huge: a bounded run of fresh entries each time.
                    FuzzCase{"LongNumbers", "\xFF" "99999999999999", 300, 6, 20}),
    [](const testing::TestParamInfo<FuzzCase> &info) { return info.param.name; });

// Counts taken from the file, however large, stay within bounds; what matters is that these end.
TEST(BookFileFuzz, HugeCountsInEveryPlace)
{
    const char *const files[] = {
        "2147483647",
        "0\xFF" "0\xFF" "0\xFF" "2147483647\xFF" "2147483647",
        "1\xFF" "2\xFF" "3\xFF" "999999999\xFF" "4\xFF" "5\xFF" "999999999",
        "\xFF\xFF\xFF" "2147483647\xFF\xFF" "2147483647",
        "-2147483648",
    };
    for (const char *file : files) {
        SCOPED_TRACE(file);
        Book book;
        BookFromBytes(book, QByteArray(file));
        ExpectCountsMatchEntries(book);
        EXPECT_LE(book.Pages.size(), 2 + FreshEntriesPastEnd);
    }
}

} // namespace
} // namespace lw
