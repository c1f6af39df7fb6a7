// The book list: listing, opening, New, Del, Save and MakeROM, and the main window's caption.
#include "editorfixture.h"

#include "model/bookfile.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace lw {
namespace {

using Kind = ScriptedDialogs::Kind;

// A file that cannot be opened reads as "<missing>", so an expected empty array proves the file
// exists and is empty.
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class BookListTest : public EditorTest
{
protected:
    // "Story" open, with an empty book "Other" beside it.
    void OpenStory()
    {
        WriteBook(StoryBook());
        Book other;
        other.BookName = QStringLiteral("Other");
        WriteBook(other);
        OpenBook("Story");
        // The check fails the test if the opened book is not the three-page story.
        ASSERT_EQ(book().PageCount, 3);
    }

    void ExpectNoBookOpen()
    {
        // With no book open, the caption keeps its prefix and an empty name.
        EXPECT_EQ(main().windowTitle(), QStringLiteral("Leafwork - "));
        EXPECT_TRUE(book().BookName.isEmpty());
        EXPECT_EQ(book().PageCount, 0);
        EXPECT_EQ(main().ltvPage->topLevelItemCount(), 0);
        EXPECT_EQ(main().ltvHoter->topLevelItemCount(), 0);
        // A null drawing means the preview shows nothing.
        EXPECT_TRUE(preview().drawing().isNull());
        EXPECT_TRUE(bookList().lstBook->selectedItems().isEmpty());
    }

    void ExpectStoryOpen()
    {
        EXPECT_EQ(main().windowTitle(), QStringLiteral("Leafwork - Story"));
        EXPECT_EQ(book().BookName, QStringLiteral("Story"));
        EXPECT_EQ(book().PageCount, 3);
        EXPECT_EQ(main().ltvPage->topLevelItemCount(), 3);
    }
};

TEST_F(BookListTest, ListsTheBookFilesByNameWithNoLineSelected)
{
    for (const char *name : {"beta", "Alpha", "gamma", ".hidden"}) {
        QFile file(mLibrary.BookFilePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A subfolder in the Page folder is not a book and must not be listed.
    QDir(mLibrary.pageFolder()).mkdir(QStringLiteral("folder"));
    // RefreshBookList reports success; the expected lines show that the sort ignores case, hidden
    // files and folders.
    ASSERT_TRUE(bookList().RefreshBookList());
    EXPECT_EQ(BookLines(), QStringList({"Alpha", "beta", "gamma"}));
    EXPECT_TRUE(bookList().lstBook->selectedItems().isEmpty());
    EXPECT_EQ(bookList().lstBook->currentRow(), -1);
}

TEST_F(BookListTest, CaptionFollowsTheOpenBook)
{
    // Before any book is opened, the caption is the program's start title and not the "Leafwork -
    // " form.
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Quillmere"));
    OpenStory();
    ExpectStoryOpen();
    OpenBook("Other");
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Leafwork - Other"));
    // The empty book opens with no page rows.
    EXPECT_EQ(main().ltvPage->topLevelItemCount(), 0);
}

TEST_F(BookListTest, ClickingTheOpenBookAgainReloadsItFromItsFile)
{
    OpenStory();
    mDialogs.AnswerOpen(Picture("new.png", 10, 10));
    main().cmdPage_Click(0);
    // The added page makes the open book modified, so reopening it must ask what to do with the
    // change.
    ASSERT_EQ(book().PageCount, 4);
    mDialogs.clearCalls();
    mDialogs.AnswerMessage(Dialogs::Answer::Discard); // the added page is not saved
    OpenBook("Story");
    ASSERT_EQ(mDialogs.calls().size(), 1);
    // Reopening a modified book offers Save, Discard and Cancel.
    EXPECT_EQ(mDialogs.calls()[0].buttons, Dialogs::Buttons::SaveDiscardCancel);
    ExpectStoryOpen();
}

TEST_F(BookListTest, NewCreatesTheBookWithoutItsBlanksAndOpensNone)
{
    OpenStory();
    // The name is trimmed at both ends before the file is made, giving "Fresh tale".
    mDialogs.AnswerInput(QStringLiteral("  Fresh tale  "));
    bookList().cmdBookList_Click(0);
    ASSERT_EQ(mDialogs.calls().size(), 1);
    EXPECT_EQ(mDialogs.calls()[0].kind, Kind::Input);
    EXPECT_EQ(mDialogs.calls()[0].prompt, QStringLiteral("请输入电子书名称"));
    EXPECT_EQ(mDialogs.calls()[0].title, QStringLiteral("电子书名称"));
    EXPECT_TRUE(mDialogs.calls()[0].defaultText.isEmpty());

    // An empty array, not "<missing>": New writes an empty file under the trimmed name.
    EXPECT_EQ(FileBytes(mLibrary.BookFilePath(QStringLiteral("Fresh tale"))), QByteArray());
    EXPECT_EQ(BookLines(), QStringList({"Fresh tale", "Other", "Story"}));
    // New closes the book that was open and opens none.
    ExpectNoBookOpen();

    // Nothing to build until the new book is opened.
    bookList().cmdBookList_Click(3);
    // The count stays at 1: MakeROM with no book open shows no dialog.
    EXPECT_EQ(mDialogs.calls().size(), 1);
}

TEST_F(BookListTest, NewCancelledOrBlankChangesNothing)
{
    OpenStory();
    // An empty answer and one of blanks only are both treated as no name.
    for (const char *answer : {"", "   "}) {
        mDialogs.AnswerInput(QString::fromLatin1(answer));
        bookList().cmdBookList_Click(0);
        ExpectStoryOpen();
        EXPECT_EQ(BookLines(), QStringList({"Other", "Story"}));
    }
    EXPECT_EQ(mDialogs.calls().size(), 2); // the two input boxes, no message
}

TEST_F(BookListTest, NewNeverEmptiesAnExistingBook)
{
    OpenStory();
    const QByteArray before = FileBytes(mLibrary.BookFilePath(QStringLiteral("Story")));
    // Each name is refused: one trims to an existing book, and the others point outside the book
    // folder.
    for (const char *name : {" Story ", "../Story", ".."}) {
        SCOPED_TRACE(name);
        mDialogs.clearCalls();
        mDialogs.AnswerInput(QString::fromLatin1(name));
        bookList().cmdBookList_Click(0);
        // The input box and then a message whose detail gives the reason.
        ASSERT_EQ(mDialogs.calls().size(), 2);
        EXPECT_EQ(mDialogs.calls()[1].kind, Kind::Message);
        EXPECT_FALSE(mDialogs.calls()[1].detail.isEmpty());
        ExpectStoryOpen();
    }
    // Not one byte of the existing book's file has changed.
    EXPECT_EQ(FileBytes(mLibrary.BookFilePath(QStringLiteral("Story"))), before);
    EXPECT_EQ(BookLines(), QStringList({"Other", "Story"}));
}

TEST_F(BookListTest, NewThatCannotCreateTheBookShowsTheClosedBook)
{
    OpenStory();
    // Without its Page folder the book cannot be made, nor the folder listed again.
    ASSERT_TRUE(QDir(mLibrary.pageFolder()).removeRecursively());
    mDialogs.AnswerInput(QStringLiteral("Fresh tale"));
    bookList().cmdBookList_Click(0);
    ASSERT_EQ(mDialogs.calls().size(), 2);
    // The message shown when the book could not be made.
    EXPECT_EQ(mDialogs.calls()[1].prompt, QStringLiteral("电子书没有建成"));
    EXPECT_EQ(BookLines(), QStringList({"Other", "Story"})); // the lines it had
    ExpectNoBookOpen();
}

TEST_F(BookListTest, DelAsksAndDeletesTheOpenBookButNotItsImage)
{
    OpenStory();
    const QString image = mLibrary.CartridgeFilePath(QStringLiteral("Story"));
    // An empty image file is made so that its survival after Del can be checked.
    QFile(image).open(QIODevice::WriteOnly);

    mDialogs.AnswerMessage(Dialogs::Answer::Cancel);
    bookList().cmdBookList_Click(1);
    ASSERT_EQ(mDialogs.calls().size(), 1);
    // Del confirms with OK/Cancel; Cancel keeps both the book and its file.
    EXPECT_EQ(mDialogs.calls()[0].prompt, QStringLiteral("确定吗，不后悔？"));
    EXPECT_EQ(mDialogs.calls()[0].buttons, Dialogs::Buttons::OkCancel);
    ExpectStoryOpen();
    EXPECT_TRUE(QFile::exists(mLibrary.BookFilePath(QStringLiteral("Story"))));

    // A line highlighted without opening it is not what is deleted: the open book is.
    {
        // With the signals blocked, the row is highlighted without the click handler opening that
        // book.
        const QSignalBlocker quiet(bookList().lstBook);
        bookList().lstBook->setCurrentRow(0);
    }
    mDialogs.AnswerMessage(Dialogs::Answer::Ok);
    bookList().cmdBookList_Click(1);
    EXPECT_FALSE(QFile::exists(mLibrary.BookFilePath(QStringLiteral("Story"))));
    EXPECT_TRUE(QFile::exists(mLibrary.BookFilePath(QStringLiteral("Other"))));
    // Del removes the book file only; the built image stays.
    EXPECT_TRUE(QFile::exists(image));
    EXPECT_EQ(BookLines(), QStringList({"Other"}));
    ExpectNoBookOpen();
}

TEST_F(BookListTest, DelWithNoBookOpenChangesNothing)
{
    WriteBook(StoryBook());
    // The list is filled but no book is opened, so Del has nothing to act on.
    ASSERT_TRUE(bookList().RefreshBookList());
    mDialogs.AnswerMessage(Dialogs::Answer::Ok);
    bookList().cmdBookList_Click(1);
    EXPECT_EQ(BookLines(), QStringList({"Story"}));
    // The caption still shows the start title, so no book was opened or closed.
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Quillmere"));
}

TEST_F(BookListTest, SaveWritesTheOpenBook)
{
    OpenStory();
    mDialogs.AnswerOpen(Picture("new.png", 10, 10));
    main().cmdPage_Click(0);
    bookList().cmdBookList_Click(2);
    // Save writes exactly the bytes of the model in memory, including the page just added.
    EXPECT_EQ(FileBytes(mLibrary.BookFilePath(QStringLiteral("Story"))), BookToBytes(book()));
    EXPECT_EQ(mDialogs.calls().size(), 1); // the file dialog only
    OpenBook("Story");
    // Reopening from the file shows the saved fourth page.
    EXPECT_EQ(book().PageCount, 4);
}

TEST_F(BookListTest, SaveAndMakeRomDoNothingWithNoBookOpen)
{
    bookList().cmdBookList_Click(2);
    bookList().cmdBookList_Click(3);
    EXPECT_TRUE(mDialogs.calls().isEmpty());
    // Neither command wrote into the book folder or the Page folder.
    EXPECT_TRUE(QDir(mLibrary.bookFolder()).isEmpty());
    EXPECT_TRUE(QDir(mLibrary.pageFolder()).isEmpty());
}

TEST_F(BookListTest, MakeRomBuildsTheImageWithUnsavedChanges)
{
    OpenStory();
    main().cmdHoter_Click(0); // unsaved: one more item
    bookList().cmdBookList_Click(3);
    ASSERT_EQ(mDialogs.calls().size(), 1);
    EXPECT_EQ(mDialogs.calls()[0].prompt, QStringLiteral("制作成功"));
    // Where the image went, and no warnings for a sound book.
    EXPECT_EQ(mDialogs.calls()[0].detail,
              QDir::toNativeSeparators(mLibrary.CartridgeFilePath(QStringLiteral("Story"))));
    EXPECT_GT(FileBytes(mLibrary.CartridgeFilePath(QStringLiteral("Story"))).size(), 559260);
}

TEST_F(BookListTest, MakeRomSaysWhyItFailed)
{
    Book story = StoryBook();
    // The item on page index 1 links to page 4, beyond the book's 3 pages.
    story.AppendHoter(1, 0, 0, 10, 10, 4, QString(), QStringLiteral("to page 4 of 3"));
    WriteBook(story);
    OpenBook("Story");
    bookList().cmdBookList_Click(3);
    ASSERT_EQ(mDialogs.calls().size(), 1);
    EXPECT_EQ(mDialogs.calls()[0].prompt, QStringLiteral("制作不成功"));
    EXPECT_FALSE(mDialogs.calls()[0].detail.isEmpty());
    // A failed build leaves no image behind.
    EXPECT_FALSE(QFile::exists(mLibrary.CartridgeFilePath(QStringLiteral("Story"))));
}

TEST_F(BookListTest, MakeRomFailureNamesEveryError)
{
    Book story = StoryBook();
    // Arguments as the messages show: page index, then X, Y, width, height, link target, colour
    // and text; page index 1 is reported as page 2.
    story.AppendHoter(1, -5, 0, 10, 10, 2, QStringLiteral("0,0,0"), QStringLiteral("left"));
    story.AppendHoter(1, 0, 0, 10, 10, 99, QStringLiteral("0,0,0"), QStringLiteral("far"));
    // An item with "red" as its colour only warns; the failure detail below lists the two errors
    // only.
    story.AppendHoter(1, 0, 30, 0, 0, 0, QStringLiteral("red"), QStringLiteral("warned"));
    WriteBook(story);
    OpenBook("Story");
    bookList().cmdBookList_Click(3);
    ASSERT_EQ(mDialogs.calls().size(), 1);
    EXPECT_EQ(mDialogs.calls()[0].prompt, QStringLiteral("制作不成功"));
    // One line per error, joined by newlines, with items numbered from 1 within the page.
    EXPECT_EQ(mDialogs.calls()[0].detail.toStdString(),
              "error: page 2, item 1: X -5 cannot be written as a 16-bit field\n"
              "error: page 2, item 2 links to page 99, but the book has 3 pages");
    EXPECT_FALSE(QFile::exists(mLibrary.CartridgeFilePath(QStringLiteral("Story"))));
}

TEST_F(BookListTest, MakeRomSuccessGivesThePathAndTheWarnings)
{
    Book story = StoryBook();
    story.SetPagePicture(1, mDir.filePath(QStringLiteral("moved-away.png")));
    // Page 3 already has one item, so this one is reported as item 2.
    story.AppendHoter(2, 0, 0, 0, 0, 0, QStringLiteral("red"), QStringLiteral("warned"));
    WriteBook(story);
    OpenBook("Story");
    bookList().cmdBookList_Click(3);
    ASSERT_EQ(mDialogs.calls().size(), 1);
    EXPECT_EQ(mDialogs.calls()[0].prompt, QStringLiteral("制作成功"));
    const QString image = mLibrary.CartridgeFilePath(QStringLiteral("Story"));
    // On success, the detail is the image path followed by one line per warning.
    EXPECT_EQ(mDialogs.calls()[0].detail.toStdString(),
              (QDir::toNativeSeparators(image) + "\nwarning: page 2: the picture \""
               + mDir.filePath(QStringLiteral("moved-away.png"))
               + "\" is missing or not a picture; the page shows black\n"
                 "warning: page 3, item 2: the colour \"red\" is not R,G,B with each part from "
                 "0 to 255; the text is drawn black")
                  .toStdString());
    EXPECT_TRUE(QFile::exists(image));
}

} // namespace
} // namespace lw
