// leafwork render: the handheld view of a page as a PNG file.
#include "handheld/handheldpage.h"
#include "handheld/handheldscreen.h"
#include "model/bookfile.h"
#include "model/library.h"
#include "platform/resources.h"
#include "tests/support/leafworkrun.h"
#include "tests/support/pictures.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lw {
namespace {

// Runs the leafwork render command as a separate process against a temporary library and checks
// what it writes and how it exits. SetUp creates the library folders and saves a book named "Two"
// with a 300 x 120 page, a 40 x 40 page and one item on page 0. Render puts the render verb and
// the library folder in front of the given arguments. The first test compares each written PNG
// with a HandheldScreen loaded from the same page's encoding. The second checks the exit status
// and error text for requests the command must refuse.
class RenderCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(mLibrary.EnsureFolders());
        mBook.BookName = QStringLiteral("Two");
        mBook.AddPage(test::SavePicture(test::SolidPicture(300, 120, qRgb(30, 60, 90)),
                                        mDir.filePath("wide.png")));
        mBook.AddPage(test::SavePicture(test::SolidPicture(40, 40, qRgb(250, 250, 250)),
                                        mDir.filePath("small.png")));
        mBook.AppendHoter(0, 10, 100, 30, 12, 2, QStringLiteral("255,200,0"),
                          QStringLiteral("读 read"));
        ASSERT_TRUE(SaveBook(mBook, mLibrary.BookFilePath(mBook.BookName)));
    }

    test::Outcome Render(const QStringList &arguments)
    {
        return test::RunLeafwork(QStringList{QStringLiteral("render"), QStringLiteral("--library"),
                                             mDir.path()}
                                 + arguments);
    }

    QTemporaryDir mDir;
    Library mLibrary{mDir.path()};
    Book mBook;
};

TEST_F(RenderCommandTest, WritesThePageAsTheHandheldShowsIt)
{
    for (int page = 0; page < 2; ++page) {
        const QString file = mDir.filePath(QStringLiteral("page%1.png").arg(page));
        const test::Outcome run = Render({mBook.BookName, QString::number(page), file});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QImage written(file);
        // Both pages come out at the 240 x 160 screen size, so neither the 300 x 120 page nor the
        // 40 x 40 page is written at its own size.
        ASSERT_EQ(written.size(), QSize(240, 160));
        HandheldScreen expected;
        expected.Load(EncodeHandheldPage(mBook.Pages[page]),
                      LoadResource(QStringLiteral("ZIMO")).value_or(QByteArray()));
        // The loaded PNG is converted to RGB32 first, so the comparison is made between images in
        // one format.
        EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), expected.Image()) << page;
    }
}

TEST_F(RenderCommandTest, RefusesWhatItCannotRender)
{
    const QString file = mDir.filePath(QStringLiteral("out.png"));
    struct Case
    {
        QStringList arguments;
        int status;
    };
    // Status 1 marks a well-formed request that cannot be carried out, and 2 marks malformed
    // arguments. After "--", "-1" is read as a page number rather than an option, so it is refused
    // with 1, like page 2.
    const Case cases[] = {
        {{mBook.BookName, QStringLiteral("2"), file}, 1},           // past the last page
        {{QStringLiteral("Missing"), QStringLiteral("0"), file}, 1}, // no such book
        {{mBook.BookName, QStringLiteral("0"), mDir.filePath("no/such/folder/x.png")}, 1},
        {{mBook.BookName, QStringLiteral("one"), file}, 2},          // not a page number
        {{mBook.BookName, QStringLiteral("0")}, 2},                  // no file
        {{QStringLiteral("../Two"), QStringLiteral("0"), file}, 2},  // a path, not a book name
        {{QStringLiteral("--"), mBook.BookName, QStringLiteral("-1"), file}, 1},
    };
    for (const Case &c : cases) {
        const test::Outcome run = Render(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty()) << c.arguments.join(' ').toStdString();
    }
    // No case may leave out.png behind, not even one that fails only after the book and page have
    // been found.
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
} // namespace lw
