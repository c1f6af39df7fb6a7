// Where the library lives, and the per-user library's first start.
#include "model/book.h"
#include "model/bookfile.h"
#include "model/library.h"
#include "model/librarylocation.h"
#include "model/libraryseed.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lw {
namespace {

// Each case feeds ChooseLibrary a --library value, whether the program folder can be written, an
// installed data folder and XDG_DATA_HOME. The program folder is /prog/bin and the home /home/ann
// in every case. The chosen folder is cleaned: "/books/../shelf/" gives "/shelf", and "/data/"
// gives "/data/leafwork". A seed folder is expected only where an installed data folder leads to
// the user folder.
TEST(LibraryChoice, FollowsTheGivenFolderTheProgramFolderOrTheUserFolder)
{
    using O = LibraryOrigin;
    const struct
    {
        const char *given;
        bool writable;
        const char *installed;
        const char *xdgDataHome;
        const char *expectedFolder;
        O origin;
        const char *expectedSeed;
    } cases[] = {
        // --library wins over everything.
        {"/books", false, "/usr/share/leafwork", "/data", "/books", O::Given, ""},
        {"/books/../shelf/", true, "", "", "/shelf", O::Given, ""},
        // A build tree: the program folder, as always.
        {"", true, "", "/data", "/prog/bin", O::ProgramFolder, ""},
        // An installed program, even where it can write (as root): the user's folder.
        {"", true, "/usr/share/leafwork", "/data", "/data/leafwork", O::UserFolder,
         "/usr/share/leafwork"},
        {"", false, "/usr/share/leafwork", "", "/home/ann/.local/share/leafwork", O::UserFolder,
         "/usr/share/leafwork"},
        // A program folder that cannot be written, not installed: the user's folder, no demo.
        {"", false, "", "/data/", "/data/leafwork", O::UserFolder, ""},
        // A relative XDG_DATA_HOME is ignored.
        {"", false, "", "data", "/home/ann/.local/share/leafwork", O::UserFolder, ""},
    };
    for (const auto &c : cases) {
        LibraryFacts facts;
        facts.given = QString::fromUtf8(c.given);
        facts.programFolder = QStringLiteral("/prog/bin");
        facts.programFolderWritable = c.writable;
        facts.installedDataFolder = QString::fromUtf8(c.installed);
        facts.xdgDataHome = QString::fromUtf8(c.xdgDataHome);
        facts.home = QStringLiteral("/home/ann");
        const LibraryLocation location = ChooseLibrary(facts);
        // Names the case's inputs in every failure message, since the cases share one loop.
        SCOPED_TRACE(std::string(c.given) + " | " + c.installed + " | " + c.xdgDataHome);
        EXPECT_EQ(location.folder, QString::fromUtf8(c.expectedFolder));
        EXPECT_EQ(location.origin, c.origin);
        EXPECT_EQ(location.seedFolder, QString::fromUtf8(c.expectedSeed));
        // Whatever folder is chosen, the text shown to the user must name it.
        EXPECT_TRUE(LibraryInUseText(location).contains(location.folder));
    }
}

TEST(LibraryChoice, ARelativeGivenFolderIsMadeAbsolute)
{
    LibraryFacts facts;
    facts.given = QStringLiteral("books");
    // Only the given folder is set. The relative "books" resolves against the current directory.
    EXPECT_EQ(ChooseLibrary(facts).folder, QDir::current().absoluteFilePath("books"));
}

// InstalledDataFolder is given the program's bin folder. It gives the sibling share/leafwork only
// once that folder holds a Page folder, and an empty string before that.
TEST(LibraryChoice, AnInstalledProgramIsKnownByTheDemoBesideIt)
{
    QTemporaryDir prefix;
    const QDir root(prefix.path());
    ASSERT_TRUE(root.mkpath("bin"));
    EXPECT_EQ(InstalledDataFolder(root.filePath("bin")), QString()); // a build tree
    ASSERT_TRUE(root.mkpath("share/leafwork"));
    EXPECT_EQ(InstalledDataFolder(root.filePath("bin")), QString()); // no library there
    ASSERT_TRUE(root.mkpath("share/leafwork/Page"));
    EXPECT_EQ(InstalledDataFolder(root.filePath("bin")), root.filePath("share/leafwork"));
}

// Builds a seed library in mSeed holding a Demo book, a picture, a logo and a tune. mLocation
// names a per-user library under mHome/data/leafwork, which does not exist yet, to be seeded from
// mSeed.
class FirstStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The seed: a book with one picture relative to the library and one elsewhere.
        const Library seed(mSeed.path());
        ASSERT_TRUE(seed.EnsureFolders());
        // Write only opens files and makes no folders, so each folder it writes into must exist
        // first.
        ASSERT_TRUE(QDir(mSeed.path()).mkpath("Pictures"));
        Write(mSeed.filePath("Pictures/one.png"), "picture one");
        Write(mSeed.filePath("Logo/logo.png"), "logo");
        Write(mSeed.filePath("MIDI/MIDI001.mid"), "tune");
        Book demo;
        demo.BookName = QStringLiteral("Demo");
        demo.AddPage(QStringLiteral("Pictures/one.png"));
        // One page's path is relative to the seed library and one is absolute outside it, so
        // seeding can be checked to treat them differently.
        demo.AddPage(QStringLiteral("/elsewhere/two.png"));
        ASSERT_TRUE(SaveBook(seed, demo));
        mLocation = {mHome.filePath("data/leafwork"), LibraryOrigin::UserFolder, mSeed.path()};
    }

    static void Write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }

    static QByteArray Read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QString inLibrary(const char *relative) const
    {
        // Builds a path inside the user library by joining the folder and the relative path with a
        // slash.
        return mLocation.folder + QLatin1Char('/') + QLatin1StringView(relative);
    }

    QTemporaryDir mSeed;
    QTemporaryDir mHome;
    LibraryLocation mLocation;
};

TEST_F(FirstStart, MakesTheFoldersAndSeedsTheDemoWithItsPicturesInTheLibrary)
{
    QString error;
    QStringList problems;
    // Both the error text and the list of problems are collected, so a failure shows why and a
    // clean seed shows an empty list.
    ASSERT_TRUE(OpenLibraryLocation(mLocation, &error, &problems)) << error.toStdString();
    EXPECT_TRUE(problems.isEmpty());
    for (const char *folder : {"Page", "Book", "Logo", "MIDI"})
        EXPECT_TRUE(QFileInfo(inLibrary(folder)).isDir()) << folder;
    EXPECT_EQ(Read(inLibrary("Pictures/one.png")), "picture one");
    EXPECT_EQ(Read(inLibrary("Logo/logo.png")), "logo");
    EXPECT_EQ(Read(inLibrary("MIDI/MIDI001.mid")), "tune");

    Book demo;
    demo.BookName = QStringLiteral("Demo");
    LoadBook(Library(mLocation.folder), demo);
    ASSERT_EQ(demo.PageCount, 2);
    // The relative page now resolves inside the new library, while the absolute one outside it is
    // kept as it was.
    EXPECT_EQ(demo.Pages[0].ImagePath, inLibrary("Pictures/one.png"));
    EXPECT_EQ(demo.Pages[1].ImagePath, QStringLiteral("/elsewhere/two.png"));
    // Nothing half-written is left behind.
    EXPECT_TRUE(QDir(inLibrary("Page")).entryList(QDir::Hidden | QDir::Files).contains("Demo"));
    // Counting hidden files too shows that only the Demo page file is in Page, with no temporary
    // file beside it.
    EXPECT_EQ(QDir(inLibrary("Page")).entryList(QDir::Hidden | QDir::Files).size(), 1);
}

TEST_F(FirstStart, NeverReplacesAFileAndSeedsOnlyOnce)
{
    // The author's own logo is there before the first start.
    ASSERT_TRUE(QDir().mkpath(inLibrary("Logo")));
    Write(inLibrary("Logo/logo.png"), "mine");
    // The author's logo stays, while files that were missing, such as the tune, are still seeded.
    ASSERT_TRUE(OpenLibraryLocation(mLocation));
    EXPECT_EQ(Read(inLibrary("Logo/logo.png")), "mine");
    EXPECT_EQ(Read(inLibrary("MIDI/MIDI001.mid")), "tune");

    // The author deletes the demo and changes the tune: the next start brings neither back.
    ASSERT_TRUE(QFile::remove(inLibrary("Page/Demo")));
    Write(inLibrary("MIDI/MIDI001.mid"), "changed");
    ASSERT_TRUE(OpenLibraryLocation(mLocation));
    EXPECT_FALSE(QFileInfo::exists(inLibrary("Page/Demo")));
    EXPECT_EQ(Read(inLibrary("MIDI/MIDI001.mid")), "changed");
}

TEST_F(FirstStart, WithoutAnInstalledDemoTheLibraryStartsEmpty)
{
    // With no seed folder the library's folders are made but no book is copied in.
    mLocation.seedFolder.clear();
    ASSERT_TRUE(OpenLibraryLocation(mLocation));
    QStringList books;
    ASSERT_TRUE(Library(mLocation.folder).ListBooks(&books));
    EXPECT_TRUE(books.isEmpty());
}

TEST_F(FirstStart, OtherLibrariesAreLeftToTheirUsers)
{
    // For a given or program-folder library, opening succeeds yet the folder is not created.
    for (const LibraryOrigin origin : {LibraryOrigin::Given, LibraryOrigin::ProgramFolder}) {
        mLocation.origin = origin;
        ASSERT_TRUE(OpenLibraryLocation(mLocation));
        EXPECT_FALSE(QFileInfo::exists(mLocation.folder));
    }
}

TEST_F(FirstStart, AFolderThatCannotBeMadeIsReported)
{
    // A plain file where the data folder should be keeps data/leafwork from being made. The error
    // must name that folder.
    Write(mHome.filePath("data"), "a file where the folder should be");
    QString error;
    EXPECT_FALSE(OpenLibraryLocation(mLocation, &error));
    EXPECT_TRUE(error.contains(mLocation.folder)) << error.toStdString();
}

} // namespace
} // namespace lw
