/*
 * Runs MakeRom and CheckBook against a real library in a temporary folder, with the packaged MAIN
 * and ZIMO resources and pictures saved as files. These tests cover what the AssembleRom tests
 * fake: reading the logo folder, loading pictures from disk and writing the image file. The
 * fixture gives a one-page book named story whose page is a white 2 x 1 picture. Several tests
 * build once, change the book, build again and compare the file, to show that a refused build
 * keeps the image an earlier build wrote.
 */
#include "model/library.h"
#include "platform/resources.h"
#include "rom/checkbook.h"
#include "rom/makerom.h"
#include "romfixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lw {
namespace {

using test::Bytes;

// A library folder with its four folders and one page picture.
class LibraryBuild : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folders must exist before any build; removing one makes MakeRom refuse, as
        // MissingFoldersAndPathNamesAreRefused shows.
        ASSERT_TRUE(mLibrary.EnsureFolders());
        mPicture = SavePicture(mDir.filePath("page.png"), 2, 1, qRgb(255, 255, 255));
        mBook.BookName = "story";
        mBook.AddPage(mPicture);
    }

    static QString SavePicture(const QString &path, int w, int h, QRgb colour)
    {
        return test::SavePicture(test::SolidPicture(w, h, colour), path);
    }
    static QByteArray Read(const QString &path)
    {
        QFile f(path);
        // A missing or unreadable file reads as empty, which is why
        // FailedBuildLeavesTheFormerImage first checks that the former image is not empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The file MakeRom writes for the book name story; ImageThatCannotBeWrittenIsReported blocks
    // it with a folder named story.GBA.
    QString ImagePath() const { return mLibrary.CartridgeFilePath("story"); }

    QTemporaryDir mDir;
    // Declared after mDir, so the temporary folder exists before the library is built on its path.
    Library mLibrary{mDir.path()};
    QString mPicture;
    Book mBook;
};

TEST_F(LibraryBuild, WritesTheImageBehindTheRealResources)
{
    const MakeRomResult result = MakeRom(mBook, mLibrary);
    ASSERT_EQ(result.status, MakeRomResult::Status::Made) << result.reason.toStdString();
    EXPECT_EQ(result.imagePath, ImagePath());

    const QByteArray image = Read(ImagePath());
    const auto engine = LoadResource("MAIN");
    const auto glyphs = LoadResource("ZIMO");
    ASSERT_TRUE(engine && glyphs);
    EXPECT_EQ(image.left(engine->size()), *engine);
    EXPECT_EQ(image.mid(engine->size(), glyphs->size()), *glyphs);
    // No logos and one page, then its entry with offset 0, MIDI 0xFF and no items, then the 2 x 1
    // white record: width 2, height 1 and two pixels of 0x7FFF.
    EXPECT_EQ(image.mid(layout::BookDataOffset).toHex(' '),
              Bytes({0, 0, 1, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 2, 0, 1, 0, 0xFF, 0x7F, 0xFF, 0x7F})
                  .toHex(' '));
}

TEST_F(LibraryBuild, LogosInFolderOrderWithoutHiddenOrNonPictureFiles)
{
    const QDir logo(mLibrary.logoFolder());
    SavePicture(logo.filePath("b.png"), 240, 160, qRgb(0, 0, 255));
    SavePicture(logo.filePath("A.bmp"), 240, 160, qRgb(255, 0, 0));
    SavePicture(logo.filePath(".hidden.png"), 10, 10, qRgb(0, 0, 0)); // not listed
    Write(logo.filePath("notes.txt"), "logos for the book");
    ASSERT_TRUE(logo.mkdir("old")); // folders are not listed

    const MakeRomResult result = MakeRom(mBook, mLibrary);
    ASSERT_EQ(result.status, MakeRomResult::Status::Made) << result.reason.toStdString();
    const QByteArray data = Read(ImagePath()).mid(layout::BookDataOffset);
    // Only the two pictures count as logos, and A.bmp comes before b.png.
    EXPECT_EQ(data.left(2), Bytes({2, 0}));
    EXPECT_EQ(data.mid(2, 2), Bytes({0x1F, 0x00}));         // A.bmp, red
    EXPECT_EQ(data.mid(2 + 76800, 2), Bytes({0x00, 0x7C})); // b.png, blue
    // Two logos of 76800 bytes each, the page count, the 8-byte entry and the 8-byte record of the
    // 2 x 1 page.
    EXPECT_EQ(data.size(), 2 + 2 * 76800 + 2 + 8 + 8);
}

TEST_F(LibraryBuild, PictureDeletedSinceItWasAddedBuildsABlackPage)
{
    ASSERT_TRUE(QFile::remove(mPicture));
    const MakeRomResult result = MakeRom(mBook, mLibrary);
    ASSERT_EQ(result.status, MakeRomResult::Status::Made) << result.reason.toStdString();
    // The deleted picture leaves a record of four zero bytes, a 0 x 0 picture, and the build still
    // succeeds.
    EXPECT_EQ(Read(ImagePath()).mid(layout::BookDataOffset).toHex(' '),
              Bytes({0, 0, 1, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0}).toHex(' '));
}

TEST_F(LibraryBuild, NoBookOpenDoesNothing)
{
    mBook.BookName.clear();
    EXPECT_EQ(MakeRom(mBook, mLibrary).status, MakeRomResult::Status::NoBook);
    // Nothing is written when no book is open.
    EXPECT_TRUE(QDir(mLibrary.bookFolder()).isEmpty());
}

TEST_F(LibraryBuild, MissingFoldersAndPathNamesAreRefused)
{
    Book escaping = mBook;
    // A name that climbs out of the book folder is refused with a reason.
    escaping.BookName = "../story";
    const MakeRomResult named = MakeRom(escaping, mLibrary);
    EXPECT_EQ(named.status, MakeRomResult::Status::NotMade);
    EXPECT_FALSE(named.reason.isEmpty());

    for (const QString &folder : {mLibrary.logoFolder(), mLibrary.bookFolder()}) {
        ASSERT_TRUE(QDir(folder).removeRecursively());
        const MakeRomResult result = MakeRom(mBook, mLibrary);
        EXPECT_EQ(result.status, MakeRomResult::Status::NotMade);
        // The reason names the missing folder by its path.
        EXPECT_TRUE(result.reason.contains(folder)) << result.reason.toStdString();
        // The folders are restored so that each pass of the loop removes only its own folder.
        ASSERT_TRUE(mLibrary.EnsureFolders());
    }
}

TEST_F(LibraryBuild, FailedBuildLeavesTheFormerImage)
{
    ASSERT_EQ(MakeRom(mBook, mLibrary).status, MakeRomResult::Status::Made);
    const QByteArray former = Read(ImagePath());
    ASSERT_FALSE(former.isEmpty());

    // A target of 5 in a one-page book, on a 1 x 1 area so that it counts as a link, stops the
    // build.
    mBook.AppendHoter(0, 0, 0, 1, 1, 5, "0,0,0", "to nowhere");
    const MakeRomResult result = MakeRom(mBook, mLibrary);
    EXPECT_EQ(result.status, MakeRomResult::Status::NotMade);
    EXPECT_EQ(result.reason.toStdString(), "page 1, item 1 links to page 5, but the book has 1 page");
    EXPECT_EQ(Read(ImagePath()), former);
}

// Beyond what may be decoded at all, such a picture must still stop the build, not pass as a
// black page: its header says how large it is.
TEST_F(LibraryBuild, PictureTooLargeForTheHandheldIsRefusedFromItsHeader)
{
    ASSERT_EQ(MakeRom(mBook, mLibrary).status, MakeRomResult::Status::Made);
    const QByteArray former = Read(ImagePath());

    const QString huge = mDir.filePath("huge.png");
    // A PNG whose header claims 20000 x 20000 pixels, 400 million against the 131070 limit, is
    // refused from that size alone.
    Write(huge, test::PngClaiming(20000, 20000));
    mBook.SetPagePicture(0, huge);

    const MakeRomResult result = MakeRom(mBook, mLibrary);
    EXPECT_EQ(result.status, MakeRomResult::Status::NotMade);
    EXPECT_EQ(result.reason.toStdString(),
              ("page 1: the picture \"" + huge
               + "\" is 20000 x 20000 pixels; the handheld holds at most 131070 pixels a page")
                  .toStdString());
    EXPECT_EQ(Read(ImagePath()), former);
    // The refused build leaves the page's offset as the first build set it.
    EXPECT_EQ(mBook.Pages[0].RomOffset, 0);
}

TEST_F(LibraryBuild, ImageThatCannotBeWrittenIsReported)
{
    ASSERT_TRUE(QDir(mLibrary.bookFolder()).mkdir("story.GBA")); // a folder in the way
    const MakeRomResult result = MakeRom(mBook, mLibrary);
    EXPECT_EQ(result.status, MakeRomResult::Status::NotMade);
    EXPECT_FALSE(result.reason.isEmpty());
    // The folder at the image path is left in place.
    EXPECT_TRUE(QFileInfo(ImagePath()).isDir());
}

TEST_F(LibraryBuild, CheckListsEveryProblemInImageOrder)
{
    const QDir logo(mLibrary.logoFolder());
    SavePicture(logo.filePath("small.png"), 100, 100, 0);
    Write(logo.filePath("readme.txt"), "x");

    const QString gone = mDir.filePath("gone.png");
    mBook.AddPage(gone);
    mBook.AppendHoter(0, 5, 0, 4, 4, 2, "0,0,0", "");          // link outside a 2 x 1 picture
    mBook.AppendHoter(0, 1, 0, 4, 1, 3, "0,0,0", "");          // to page 3 of 2
    mBook.AppendHoter(0, 0, 0, 2, 1, 1, "0,0,0", "");          // fine
    mBook.AppendHoter(0, 0, 0, 4, 1, 1, "0,0,0", "");          // reaches beyond the edge
    mBook.AppendHoter(1, -1, 0, 0, 0, 0, "0,0,0", QString(64, 'z'));

    const Book before = mBook;
    QStringList lines;
    bool stops = false;
    for (const RomProblem &problem : CheckBook(mBook, mLibrary)) {
        // A problem that stops the build is marked stop before its severity is looked at.
        const char *kind = problem.stopsBuild() ? "stop: "
                           : problem.severity == RomProblem::Severity::Warning ? "warn: "
                                                                                : "note: ";
        lines.append(QString(kind) + problem.text);
        stops = stops || problem.stopsBuild();
    }
    // The problems follow image order: logos first, then page by page with a page's picture before
    // its items. Item 2 gives two problems, its target and its edge. Item 1 targets page 2 but can
    // never be followed, so page 2 gets the note that no link from page 1 reaches it. The 64 z's
    // lose one, and the cut-off part is quoted.
    const QStringList expected = {
        "warn: Logo/readme.txt is not a picture and is left out",
        "stop: Logo/small.png is 100 x 100 pixels; a logo must be 240 x 160",
        "warn: page 1, item 1: the link lies outside the 2 x 1 picture and can never be followed",
        "stop: page 1, item 2 links to page 3, but the book has 2 pages",
        "warn: page 1, item 2: the link reaches beyond the edge of the 2 x 1 picture",
        "warn: page 1, item 4: the link reaches beyond the edge of the 2 x 1 picture",
        "warn: page 2: the picture \"" + gone + "\" is missing or not a picture; the page shows black",
        "stop: page 2, item 1: X -1 cannot be written as a 16-bit field",
        "warn: page 2, item 1: the text is 64 bytes long; the handheld keeps at most 63 and the "
        "rest is cut off: \"z\"",
        "note: page 2 is reached by no link from page 1; the reader gets there only by turning "
        "pages",
    };
    EXPECT_EQ(lines.join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_TRUE(stops);
    // CheckBook leaves the book as it was.
    EXPECT_EQ(mBook, before);
}

TEST_F(LibraryBuild, CheckOfASoundBookIsEmpty)
{
    // The fixture's book has no problems while the logo folder exists; without that folder, a
    // single problem stops the build.
    EXPECT_TRUE(CheckBook(mBook, mLibrary).isEmpty());
    ASSERT_TRUE(QDir(mLibrary.logoFolder()).removeRecursively());
    const QList<RomProblem> problems = CheckBook(mBook, mLibrary);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].stopsBuild());
    EXPECT_TRUE(problems[0].text.contains("does not exist"));
}

} // namespace
} // namespace lw
