/*
 * Exercises the file helpers in a real temporary folder. Reads drop trailing NULs, create a
 * missing file, and refuse folders and pipes. Writes replace a file whole or, on failure, keep the
 * old one with no temporary left beside it; a file size limit stands in for a full disk. Creating
 * a new file must refuse anything already at the path, even a dangling link, and ReadFileBytes is
 * the read that keeps NULs and creates nothing.
 */
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace lw {
namespace {

class FilesTest : public testing::Test
{
protected:
    QString path(const char *name) const { return mDir.filePath(QLatin1StringView(name)); }

    void write(const char *name, const QByteArray &bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray contents(const char *name) const
    {
        QFile file(path(name));
        // A marker is returned instead of empty bytes when the file can't be opened, so a missing
        // file never passes for an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir mDir;
};

TEST_F(FilesTest, ReadDropsOnlyTrailingNuls)
{
    write("f", QByteArray("\0a\0b\0\0\0", 7));
    // Seven bytes with three trailing NULs read as four: the leading and inner NULs stay.
    EXPECT_EQ(ReadWholeFile(path("f")), QByteArray("\0a\0b", 4));
    write("zeros", QByteArray(5, '\0'));
    EXPECT_EQ(ReadWholeFile(path("zeros")), QByteArray());
}

TEST_F(FilesTest, ReadingAMissingFileCreatesItEmpty)
{
    QString error;
    EXPECT_EQ(ReadWholeFile(path("missing"), &error), QByteArray());
    EXPECT_TRUE(error.isEmpty());
    // The read created the missing file, and left it empty.
    EXPECT_EQ(contents("missing"), QByteArray());
}

TEST_F(FilesTest, ReadingAFolderGivesNoBytesAndSaysWhy)
{
    ASSERT_TRUE(QDir(mDir.path()).mkdir("folder"));
    QString error;
    EXPECT_EQ(ReadWholeFile(path("folder"), &error), QByteArray());
    EXPECT_FALSE(error.isEmpty());
}

// A pipe would keep a reader waiting for a writer that never comes.
TEST_F(FilesTest, ReadingAPipeGivesNoBytesAndSaysWhy)
{
    // A pipe with owner read and write; that ReadWholeFile returns at all shows it did not wait on
    // the pipe.
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    QString error;
    EXPECT_EQ(ReadWholeFile(path("pipe"), &error), QByteArray());
    EXPECT_TRUE(error.contains("not an ordinary file")) << error.toStdString();
}

TEST_F(FilesTest, WriteReplacesTheWholeFile)
{
    write("f", "a much longer old content");
    ASSERT_TRUE(WriteTextFile(path("f"), "new"));
    // The shorter text replaces the longer old content entirely, leaving no tail.
    EXPECT_EQ(contents("f"), QByteArray("new"));
    ASSERT_TRUE(WriteFileAtomically(path("g"), QByteArray()));
    EXPECT_EQ(contents("g"), QByteArray());
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFile)
{
    ASSERT_TRUE(QDir(mDir.path()).mkdir("folder"));
    QString error;
    EXPECT_FALSE(WriteFileAtomically(path("folder"), "x", &error));
    EXPECT_TRUE(error.contains(path("folder")));
    // The folder at the target path is still a folder.
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
}

// A full disk, simulated by a file size limit: the write fails halfway, and the old file must
// stay whole, with no temporary file left beside it.
TEST_F(FilesTest, FullDiskKeepsTheOldFile)
{
    write("book", "old content");
    const QStringList before = QDir(mDir.path()).entryList(QDir::Files);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; ignoring the
    // signal turns the overflow into a failed write.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // A 4096-byte limit against a write of 1 << 20, that is 1048576 bytes, so the write fails
    // partway.
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    QString error;
    const bool written = WriteFileAtomically(path("book"), QByteArray(1 << 20, 'n'), &error);

    // The limit and the handler are restored before any check, so later tests run without the
    // limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contents("book"), QByteArray("old content"));
    // The listing equals the one taken before the write, so no temporary file was left.
    EXPECT_EQ(QDir(mDir.path()).entryList(QDir::Files), before);
}

TEST_F(FilesTest, NewFilesNeverReplaceAnythingAndLeaveNothingHalfWritten)
{
    QString error;
    ASSERT_TRUE(WriteNewFileAtomically(path("new"), QByteArray("a\0\0", 3), &error));
    EXPECT_EQ(contents("new"), QByteArray("a\0\0", 3));
    EXPECT_EQ(*ReadFileBytes(path("new")), QByteArray("a\0\0", 3)); // trailing NULs kept
    // The new file is readable by others.
    EXPECT_TRUE(QFileInfo(path("new")).permissions().testFlag(QFile::ReadOther));

    write("old", "old");
    // A link to a path that does not exist; it still counts as taken.
    ASSERT_TRUE(QFile::link(path("nowhere"), path("dangling")));
    for (const char *taken : {"new", "old", "dangling"}) {
        EXPECT_FALSE(WriteNewFileAtomically(path(taken), "other", &error)) << taken;
        EXPECT_TRUE(error.contains(path(taken))) << error.toStdString();
    }
    EXPECT_EQ(contents("old"), "old");
    // The dangling link was not followed: its target was never created.
    EXPECT_FALSE(QFileInfo::exists(path("nowhere")));
    // A path inside a folder that does not exist fails as well.
    EXPECT_FALSE(WriteNewFileAtomically(path("no folder/f"), "x", &error));
    // Only the files written above: no temporary file is left.
    EXPECT_EQ(QDir(mDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList({"dangling", "new", "old"}));

    EXPECT_FALSE(ReadFileBytes(path("absent"), &error));
    EXPECT_FALSE(QFileInfo::exists(path("absent"))); // unlike ReadWholeFile, creates nothing
    EXPECT_FALSE(ReadFileBytes(mDir.path(), &error));
}

} // namespace
} // namespace lw
