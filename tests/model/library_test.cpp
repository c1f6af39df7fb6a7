/*
 * Tests for Library, a folder holding the Page, Book, Logo and MIDI folders. They cover which book
 * names count as plain, where book and cartridge files go, how EnsureFolders creates the folders
 * and clears leftover save temporaries, and what ListBooks returns and in what order. Each test
 * works in a fresh QTemporaryDir. EnsureFolders must have run before files are written into the
 * folders, and before ListBooks can succeed.
 */
#include "model/library.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace lw {
namespace {

TEST(Library, PlainBookNames)
{
    // Each name is paired with whether IsPlainBookName should accept it. Spaces, inner dots, a
    // leading dash and non-ASCII letters pass. A leading dot, an empty name, either kind of path
    // separator, or a control character (DEL and C1 controls included) is refused.
    const struct
    {
        const char *name;
        bool plain;
    } cases[] = {
        {"story", true},
        {"My Book 2", true},
        {"\xE6\x88\x91\xE7\x9A\x84\xE4\xB9\xA6", true}, // 我的书
        {".hidden", false},
        {"a.b", true},
        {"-x", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"../x", false},
        {"/abs", false},
        {"a\\b", false},
        {"tab\there", false},
        {"line\nbreak", false},
        {"del\x7F", false},
        {"c1\xC2\x85", false}, // U+0085, a C1 control
    };
    for (const auto &c : cases) {
        QString why;
        EXPECT_EQ(Library::IsPlainBookName(QString::fromUtf8(c.name), &why), c.plain) << c.name;
        // The reason is filled exactly when the name is refused, so an accepted name must leave it
        // empty.
        EXPECT_EQ(why.isEmpty(), c.plain) << c.name;
    }
}

TEST(Library, FoldersAndPaths)
{
    QTemporaryDir dir;
    const Library library(dir.path());
    EXPECT_EQ(library.rootFolder(), dir.path());
    // Books are stored under Page by bare name, and cartridges under Book with a .GBA suffix: "b"
    // gives Page/b and Book/b.GBA.
    EXPECT_EQ(library.BookFilePath("b"), dir.path() + "/Page/b");
    EXPECT_EQ(library.CartridgeFilePath("b"), dir.path() + "/Book/b.GBA");

    // A folder that already exists must not make EnsureFolders fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Logo"));
    QString error;
    ASSERT_TRUE(library.EnsureFolders(&error)) << error.toStdString();
    for (const QString &folder : {library.pageFolder(), library.bookFolder(),
                                  library.logoFolder(), library.midiFolder()})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_TRUE(library.EnsureFolders()); // again: nothing to do
}

TEST(Library, EnsureFoldersFailsWhenAFileBlocksAFolder)
{
    QTemporaryDir dir;
    // A plain file stands where the MIDI folder belongs, so EnsureFolders must fail and name that
    // folder in its error.
    QFile blocker(dir.filePath("MIDI"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    EXPECT_FALSE(Library(dir.path()).EnsureFolders(&error));
    EXPECT_TRUE(error.contains("MIDI"));
}

TEST(Library, ListsOrdinaryFilesByNameIgnoringCase)
{
    QTemporaryDir dir;
    const Library library(dir.path());
    QStringList names;
    // Without a Page folder, ListBooks reports failure rather than an empty list.
    EXPECT_FALSE(library.ListBooks(&names)); // no Page folder yet

    ASSERT_TRUE(library.EnsureFolders());
    // Names that differ only in letter case come in one fixed order, whatever order the
    // folder keeps them in.
    for (const char *name : {"beta", "b", "Alpha", "gamma", ".hidden", "B", "a", "A"}) {
        QFile file(library.BookFilePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Folders, pipes, links to devices and dangling links are no books.
    const QDir page(library.pageFolder());
    ASSERT_TRUE(page.mkdir("folder"));
    ASSERT_EQ(mkfifo(QFile::encodeName(page.filePath("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/null", page.filePath("device")));
    ASSERT_TRUE(QFile::link(page.filePath("gone"), page.filePath("dangling")));
    ASSERT_TRUE(QFile::link(page.filePath("beta"), page.filePath("linked")));
    ASSERT_TRUE(library.ListBooks(&names));
    // Names are sorted ignoring case, and among names equal that way the uppercase one comes
    // first: "A" before "a", "B" before "b". The hidden file, folder, pipe, device link and
    // dangling link are left out, while a link to an ordinary file counts.
    EXPECT_EQ(names, QStringList({"A", "a", "Alpha", "B", "b", "beta", "gamma", "linked"}));
}

// Saves that died leave hidden temporaries in Page and Book; opening the library clears them
// and nothing else.
TEST(Library, OpeningClearsTemporariesOfSavesThatDied)
{
    QTemporaryDir dir;
    const Library library(dir.path());
    ASSERT_TRUE(library.EnsureFolders());
    const QStringList files = {library.BookFilePath("B"), library.BookFilePath(".B.x1Y2z3"),
                               library.BookFilePath(".keep"), library.CartridgeFilePath("B"),
                               library.bookFolder() + "/.B.GBA.AbC123",
                               library.logoFolder() + "/.logo.AbC123"};
    for (const QString &path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    }
    // This second call is the opening that clears temporaries: .B.x1Y2z3 in Page and .B.GBA.AbC123
    // in Book go, while the hidden .keep stays.
    ASSERT_TRUE(library.EnsureFolders());
    const auto all = QDir::Files | QDir::Hidden;
    EXPECT_EQ(QDir(library.pageFolder()).entryList(all, QDir::Name), QStringList({".keep", "B"}));
    EXPECT_EQ(QDir(library.bookFolder()).entryList(all, QDir::Name), QStringList({"B.GBA"}));
    // Nothing of ours is ever saved in Logo.
    EXPECT_EQ(QDir(library.logoFolder()).entryList(all, QDir::Name), QStringList({".logo.AbC123"}));
}

} // namespace
} // namespace lw
