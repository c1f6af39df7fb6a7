// leafwork map: the link map of a book written as SVG or PNG.
#include "model/book.h"
#include "model/bookfile.h"
#include "tests/support/leafworkrun.h"
#include "tests/support/pictures.h"

#include <QDir>
#include <QImage>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using lw::test::Outcome;
using lw::test::RunLeafwork;

// A three-page book named Story in a temporary library, with each page showing the same 240 x 160
// red picture. Page 0 has an item linking to page 2, and page 1 has one linking to 5, a page that
// does not exist.
class MapCommandTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The book is saved as Page/Story under the library root, so that folder must exist first.
        QDir(mDir.path()).mkpath("Page");
        lw::Book book;
        book.BookName = "Story";
        const QString picture = lw::test::SavePicture(
            lw::test::SolidPicture(240, 160, qRgb(200, 40, 40)), mDir.filePath("red.png"));
        for (int p = 0; p < 3; ++p)
            book.AddPage(picture);
        // AppendHoter takes the page index, X, Y, Width, Height, target page, colour and text.
        book.AppendHoter(0, 0, 0, 20, 20, 2, "0,0,0", "on");
        book.AppendHoter(1, 0, 0, 20, 20, 5, "0,0,0", "nowhere");
        ASSERT_TRUE(lw::SaveBook(book, mDir.filePath("Page/Story")));
    }

    Outcome map(const QStringList &arguments) const
    {
        // The test's arguments go between the command and the --library option.
        return RunLeafwork(QStringList{"map"} + arguments
                           + QStringList{"--library", mDir.path()});
    }

    QTemporaryDir mDir;
};

TEST_F(MapCommandTest, WritesSvgAndPngByTheSuffix)
{
    const QString svg = mDir.filePath("story.svg");
    Outcome run = map({"Story", svg});
    ASSERT_EQ(run.status, 0) << run.err.constData();
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_GT(renderer.viewBoxF().width(), 72 * 2); // three pages and a missing target

    // An upper-case suffix must still choose PNG, so the suffix is matched regardless of case.
    const QString png = mDir.filePath("story.PNG");
    run = map({"Story", png});
    ASSERT_EQ(run.status, 0) << run.err.constData();
    const QImage image(png, "PNG");
    ASSERT_FALSE(image.isNull());
    // The page thumbnails show the picture as the handheld does: its red is there.
    bool red = false;
    // Stops at the first strongly red, low-green pixel. The tolerance accepts a red near the
    // picture's 200,40,40 rather than only that exact value.
    for (int y = 0; y < image.height() && !red; ++y) {
        for (int x = 0; x < image.width() && !red; ++x)
            red = qRed(image.pixel(x, y)) > 190 && qGreen(image.pixel(x, y)) < 60;
    }
    EXPECT_TRUE(red);
}

TEST_F(MapCommandTest, RefusesWhatItCannotDo)
{
    struct Case
    {
        QStringList arguments;
        int status;
        const char *message;
    };
    // Usage mistakes give 2 and failures give 1. The empty message for "../Story" only checks the
    // status, because every text contains the empty string.
    const Case cases[] = {
        {{"Story"}, 2, "map takes a book name and a file"},
        {{"Story", mDir.filePath("map.txt")}, 2, "must end in .svg or .png"},
        {{"../Story", mDir.filePath("map.svg")}, 2, ""},
        {{"Missing", mDir.filePath("map.svg")}, 1, "there is no book"},
        {{"Story", mDir.filePath("no/such/folder/map.png")}, 1, "cannot write"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome run = map(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.constData();
    }
    // No refused case may leave a half-written map behind.
    EXPECT_FALSE(QFileInfo::exists(mDir.filePath("map.svg")));
}

} // namespace
