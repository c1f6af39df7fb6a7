/*
 * Checks the library operations on book files in a temporary folder. Selecting a book opens it
 * into a Book held by the test and drops its unsaved pages. Creating a book writes an empty file
 * and leaves nothing open. Deleting removes only the open book's file, and CreateEmptyFile
 * truncates a file. Every test starts from the BookLibrary fixture, whose SetUp saves two books,
 * opens one and adds a page that is not saved, so each check can tell saved state from unsaved.
 * Names that are not plain, such as those with path parts, are refused and must leave files
 * outside the Page folder as they were.
 */
#include "model/book.h"
#include "model/bookfile.h"
#include "model/library.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lw {
namespace {

// A library with two books, "open" holding one page and "other" holding two; "open" is open.
class BookLibrary : public ::testing::Test
{
protected:
    // EnsureFolders must succeed before any save, and each ASSERT stops SetUp at the first
    // failure. "other" is saved before "open", yet Books() lists them by name as open, other, so
    // the listing does not follow the save order.
    void SetUp() override
    {
        ASSERT_TRUE(mLibrary.EnsureFolders());
        Book other;
        other.BookName = "other";
        other.AddPage("a.png");
        other.AddPage("b.png");
        ASSERT_TRUE(SaveBook(mLibrary, other));
        Book open;
        open.BookName = "open";
        open.AddPage("c.png");
        ASSERT_TRUE(SaveBook(mLibrary, open));
        ASSERT_TRUE(SelectBook(mBook, mLibrary, QStringLiteral("open")));
        // The added page gives mBook two pages while its file still holds one, so later checks can
        // see whether an operation rereads the file or keeps the book as it is.
        mBook.AddPage("unsaved.png");
    }

    // Listing failure is a soft failure; the empty list it then returns also fails any comparison
    // that follows.
    QStringList Books() const
    {
        QStringList names;
        EXPECT_TRUE(mLibrary.ListBooks(&names));
        return names;
    }
    QByteArray FileOf(const QString &name) const
    {
        QFile f(mLibrary.BookFilePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // Closed means no name, a page count of zero and no pages; tests expect this after closing, a
    // refused select, a create, a failed create and a delete.
    void ExpectClosed() const
    {
        EXPECT_TRUE(mBook.BookName.isEmpty());
        EXPECT_EQ(mBook.PageCount, 0);
        EXPECT_TRUE(mBook.Pages.isEmpty());
    }

    // mDir is declared before mLibrary because members are built in declaration order and mLibrary
    // takes mDir.path(); the folder and every book in it go when the fixture is destroyed.
    QTemporaryDir mDir;
    Library mLibrary{mDir.path()};
    Book mBook;
};

TEST_F(BookLibrary, SelectOpensClosesAndDropsUnsavedChanges)
{
    EXPECT_EQ(mBook.PageCount, 2); // one saved, one unsaved
    ASSERT_TRUE(SelectBook(mBook, mLibrary, QStringLiteral("other")));
    EXPECT_EQ(mBook.BookName, "other");
    ASSERT_EQ(mBook.PageCount, 2);
    EXPECT_EQ(mBook.Pages[1].ImagePath, "b.png");

    // Selecting the already open book's name rereads its file, so a page that was never saved is
    // lost rather than kept.
    ASSERT_TRUE(SelectBook(mBook, mLibrary, QStringLiteral("open")));
    EXPECT_EQ(mBook.PageCount, 1); // the unsaved page is gone

    // std::nullopt closes the book, and the call still reports success.
    EXPECT_TRUE(SelectBook(mBook, mLibrary, std::nullopt));
    ExpectClosed();
}

TEST_F(BookLibrary, SelectOfAFileGoneSinceTheListingOpensAnEmptyBook)
{
    // Removing the file after SetUp stands for a book deleted by hand; selecting it still succeeds
    // and gives a book with its name and no pages.
    ASSERT_TRUE(QFile::remove(mLibrary.BookFilePath("other")));
    ASSERT_TRUE(SelectBook(mBook, mLibrary, QStringLiteral("other")));
    EXPECT_EQ(mBook.BookName, "other");
    EXPECT_EQ(mBook.PageCount, 0);
    EXPECT_EQ(FileOf("other"), QByteArray()); // created empty, as the reader does
}

TEST_F(BookLibrary, SelectRefusesPathsAndClosesTheBook)
{
    QString why;
    // A name with path parts is refused and a reason is filled in, and the book that was open is
    // closed rather than kept.
    EXPECT_FALSE(SelectBook(mBook, mLibrary, QStringLiteral("../Page/other"), &why));
    EXPECT_FALSE(why.isEmpty());
    ExpectClosed();
}

// Any ordinary file in the Page folder is a book; one that is no book file opens by the rules
// for damaged files.
TEST_F(BookLibrary, AFilePutInByHandIsABookAfterTheNextListing)
{
    // Each case pairs the bytes written with the page count the file opens with: text that is no
    // count gives 0 pages, a lone "2" gives two pages, and the binary bytes give 0. The picture's
    // bytes are built with an explicit length of 16 so bytes after its first zero are kept.
    const struct
    {
        const char *name;
        QByteArray bytes;
        int32_t pageCount;
    } files[] = {
        {"notes.txt", "shopping: bread, milk", 0},
        {"count only", "2", 2},
        {"picture.png", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), 0},
    };
    // Writes straight into the Page folder without SaveBook; the next listing must still find
    // these files among the saved books, sorted by name.
    for (const auto &file : files) {
        QFile out(mLibrary.BookFilePath(file.name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.bytes);
    }
    EXPECT_EQ(Books(), QStringList({"count only", "notes.txt", "open", "other", "picture.png"}));
    // Opening a file that is no book file must not rewrite it, so its bytes are compared with what
    // was written.
    for (const auto &file : files) {
        ASSERT_TRUE(SelectBook(mBook, mLibrary, QString::fromUtf8(file.name)));
        EXPECT_EQ(mBook.PageCount, file.pageCount) << file.name;
        EXPECT_EQ(mBook.Pages.size(), file.pageCount) << file.name;
        EXPECT_EQ(FileOf(file.name), file.bytes) << "opening changed " << file.name;
    }
    // "2": the count field is also the first page's music number.
    ASSERT_TRUE(SelectBook(mBook, mLibrary, QStringLiteral("count only")));
    EXPECT_EQ(mBook.Pages[0].MidiId, 2);
}

TEST_F(BookLibrary, CreateMakesAnEmptyFileAndOpensNothing)
{
    // Spaces around the typed name are trimmed, and the result reports the trimmed name. The new
    // file is empty, and the book that was open is closed, not replaced by the new one.
    const CreateBookResult result = CreateBook(mBook, mLibrary, QStringLiteral("  new book  "));
    EXPECT_EQ(result.outcome, CreateBookResult::Outcome::Created);
    EXPECT_EQ(result.name, "new book");
    EXPECT_EQ(FileOf("new book"), QByteArray());
    ExpectClosed();
    EXPECT_EQ(Books(), QStringList({"new book", "open", "other"}));
}

TEST_F(BookLibrary, CreateWithABlankNameChangesNothing)
{
    // The copy includes the unsaved page; a blank or all-space name must leave the open book equal
    // to it, not close it.
    const Book before = mBook;
    for (const QString &typed : {QString(), QStringLiteral("   ")}) {
        EXPECT_EQ(CreateBook(mBook, mLibrary, typed).outcome, CreateBookResult::Outcome::Unchanged);
        EXPECT_EQ(mBook, before);
    }
    EXPECT_EQ(Books(), QStringList({"open", "other"}));
    EXPECT_TRUE(SaveBook(mLibrary, mBook)); // the open book can still be saved
}

TEST_F(BookLibrary, CreateRefusesExistingBooksAndNonPlainNames)
{
    const QByteArray otherBytes = FileOf("other");
    const Book before = mBook;
    // The refused names are an existing book, an existing book with spaces (trimmed first, so "
    // open " matches), path parts, dot names, a subfolder and a tab. None may change the existing
    // file or the listing, the open book, or create a file in the library's own folder.
    for (const QString &typed : {QStringLiteral("other"), QStringLiteral(" open "),
                                 QStringLiteral("../escape"), QStringLiteral(".."),
                                 QStringLiteral(".hidden"), QStringLiteral("sub/book"),
                                 QStringLiteral("tab\there")}) {
        const CreateBookResult result = CreateBook(mBook, mLibrary, typed);
        EXPECT_EQ(result.outcome, CreateBookResult::Outcome::Refused) << typed.toStdString();
        EXPECT_FALSE(result.message.isEmpty()) << typed.toStdString();
        EXPECT_EQ(mBook, before) << typed.toStdString();
    }
    EXPECT_EQ(FileOf("other"), otherBytes);
    EXPECT_EQ(Books(), QStringList({"open", "other"}));
    // This is where "../escape" would land if the name were allowed out of the Page folder.
    EXPECT_FALSE(QFileInfo::exists(mDir.filePath("escape")));
    EXPECT_TRUE(CreateBook(mBook, mLibrary, "other").message.contains("already exists"));
}

TEST_F(BookLibrary, CreateWithoutAPageFolderFailsAndClosesTheBook)
{
    // With the Page folder gone the write itself fails; this is Failed, not Refused, and the open
    // book is still closed.
    ASSERT_TRUE(QDir(mLibrary.pageFolder()).removeRecursively());
    const CreateBookResult result = CreateBook(mBook, mLibrary, QStringLiteral("new"));
    EXPECT_EQ(result.outcome, CreateBookResult::Outcome::Failed);
    EXPECT_FALSE(result.message.isEmpty());
    ExpectClosed();
}

TEST_F(BookLibrary, DeleteRemovesTheBookFileButNotItsImage)
{
    // The book's cartridge image has a path of its own; it gets a few bytes here so that its
    // survival after the delete can be checked.
    QFile image(mLibrary.CartridgeFilePath("open"));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.write("GBA");
    image.close();

    // DeleteBook takes no name: it deletes the file of whichever book mBook holds, then closes
    // that book.
    ASSERT_TRUE(DeleteBook(mBook, mLibrary));
    ExpectClosed();
    EXPECT_EQ(Books(), QStringList({"other"}));
    EXPECT_TRUE(QFileInfo::exists(mLibrary.CartridgeFilePath("open")));
}

TEST_F(BookLibrary, DeleteWithoutABookOrFileChangesNothing)
{
    // With the open book's file already gone, the delete fails with an error and leaves the book
    // as it was, unsaved page included. A Book never opened has no name and is refused as well.
    ASSERT_TRUE(QFile::remove(mLibrary.BookFilePath("open")));
    const Book before = mBook;
    QString error;
    EXPECT_FALSE(DeleteBook(mBook, mLibrary, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(mBook, before);

    Book closed;
    EXPECT_FALSE(DeleteBook(closed, mLibrary));
    EXPECT_EQ(Books(), QStringList({"other"}));
}

TEST_F(BookLibrary, DeleteNeverLeavesThePageFolder)
{
    // The name points through ../ into the Book folder beside the Page folder; DeleteBook must
    // refuse it and leave that file in place.
    mBook.BookName = "../Book/keep"; // set by hand, not through SelectBook
    QFile outside(mLibrary.bookFolder() + "/keep");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    EXPECT_FALSE(DeleteBook(mBook, mLibrary));
    EXPECT_TRUE(outside.exists());
}

TEST_F(BookLibrary, CreateEmptyFileReplacesAnyContent)
{
    // CreateEmptyFile truncates an existing file and creates a new one. It fails when the folder
    // is missing rather than creating folders.
    const QString path = mLibrary.BookFilePath("other");
    EXPECT_TRUE(CreateEmptyFile(path));
    EXPECT_EQ(FileOf("other"), QByteArray());
    EXPECT_TRUE(CreateEmptyFile(mLibrary.BookFilePath("fresh")));
    EXPECT_FALSE(CreateEmptyFile(mDir.filePath("no/such/folder/file")));
}

} // namespace
} // namespace lw
