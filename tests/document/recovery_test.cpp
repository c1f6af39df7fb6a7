/*
 * Tests that a RecoveryKeeper watching a BookDocument writes a recovery copy of unsaved changes
 * after its delay. They also check that the copy is removed by a save or by undoing back to the
 * saved state, that a copy older than the book file counts as stale and is deleted, and that
 * nothing is written without changes. Each test gets a fresh temporary library holding one saved
 * one-page book "tale", loaded into the document after the keeper already exists.
 */
#include "model/bookfile.h"
#include "model/document/bookdocument.h"
#include "model/document/recovery.h"
#include "model/library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace lw {
namespace {

class Recovery : public ::testing::Test
{
protected:
    // mDir is declared before mLibrary, so the temporary folder exists before the library is built
    // on its path.
    Recovery()
        : mLibrary(mDir.path())
    {}
    void SetUp() override
    {
        ASSERT_TRUE(mLibrary.EnsureFolders());
        Book book;
        book.BookName = QStringLiteral("tale");
        book.AddPage(QStringLiteral("/p/a.png"));
        // The book file must exist on disk: the stale-copy test compares its modification time
        // with the copy's.
        ASSERT_TRUE(SaveBook(book, mLibrary.BookFilePath(book.BookName)));
        mDocument.resetBook(book);
    }
    QString CopyPath() const { return RecoveryKeeper::FilePath(mLibrary, QStringLiteral("tale")); }

    QTemporaryDir mDir;
    Library mLibrary;
    BookDocument mDocument;
    // Declared last so that the document and library it refers to are built before it and
    // destroyed after it.
    RecoveryKeeper mKeeper{mDocument, mLibrary};
};

TEST_F(Recovery, CopyFollowsTheChangesWithinItsDelayAndGoesWithTheSave)
{
    mDocument.setMidiId(0, 4);
    // Right after the change no copy exists yet: writing waits for the delay.
    EXPECT_FALSE(QFile::exists(CopyPath())) << "written at once, not after the burst";
    // Three delays of slack let the timer fire even on a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([this] { return QFile::exists(CopyPath()); },
                                RecoveryKeeper::DelayMs * 3));
    Book copy;
    ASSERT_TRUE(RecoveryKeeper::Load(mLibrary, QStringLiteral("tale"), copy));
    EXPECT_EQ(copy.Pages[0].MidiId, 4);
    EXPECT_EQ(RecoveryKeeper::PendingBooks(mLibrary), QStringList{QStringLiteral("tale")});

    // The Page folder lists the book once: the copy lives elsewhere.
    QStringList books;
    ASSERT_TRUE(mLibrary.ListBooks(&books));
    EXPECT_EQ(books, QStringList{QStringLiteral("tale")});

    mDocument.markSaved();
    EXPECT_FALSE(QFile::exists(CopyPath()));
}

TEST_F(Recovery, UndoingBackToTheSavedBookRemovesTheCopy)
{
    mDocument.addBlankItem(0);
    // WriteNow skips the delay, so the test needs no waiting.
    mKeeper.WriteNow();
    ASSERT_TRUE(QFile::exists(CopyPath()));
    // Undo brings the document back to the saved state, which must delete the copy.
    mDocument.undoStack()->undo();
    EXPECT_FALSE(QFile::exists(CopyPath()));
}

TEST_F(Recovery, CopyOlderThanTheBookFileIsStale)
{
    mDocument.addBlankItem(0);
    mKeeper.WriteNow();
    QFile bookFile(mLibrary.BookFilePath(QStringLiteral("tale")));
    ASSERT_TRUE(bookFile.open(QIODevice::ReadWrite));
    // Puts the book file five seconds after the copy, so the copy looks older than the last save.
    ASSERT_TRUE(bookFile.setFileTime(QFileInfo(CopyPath()).lastModified().addSecs(5),
                                     QFileDevice::FileModificationTime));
    bookFile.close();
    // Besides leaving the stale copy out of the list, PendingBooks deletes it.
    EXPECT_TRUE(RecoveryKeeper::PendingBooks(mLibrary).isEmpty());
    EXPECT_FALSE(QFile::exists(CopyPath()));
}

TEST_F(Recovery, NothingIsWrittenWithoutChanges)
{
    mKeeper.WriteNow();
    EXPECT_FALSE(QFile::exists(CopyPath()));
    EXPECT_TRUE(RecoveryKeeper::PendingBooks(mLibrary).isEmpty());
}

} // namespace
} // namespace lw
