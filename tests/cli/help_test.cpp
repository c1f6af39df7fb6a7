// The command line's help, version and refusals, and the collect command.
#include "model/book.h"
#include "model/bookfile.h"
#include "model/library.h"
#include "tests/support/leafworkrun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using lw::test::Outcome;
using lw::test::RunLeafwork;

// The six commands the general help must list and each of which must give its own help. Both help
// tests loop over this table, so a command added here is checked in both.
const char *const CommandNames[] = {"list", "export", "import", "make-rom", "check", "collect"};

TEST(CommandLineHelp, NamesEveryCommandAndOption)
{
    // The long and short flags must give the same general help, on standard output, with status 0
    // and nothing on standard error.
    for (const QStringList &arguments : {QStringList{"--help"}, QStringList{"-h"}}) {
        const Outcome run = RunLeafwork(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.startsWith("usage: leafwork [--library DIR] [COMMAND [ARGUMENTS]]\n"));
        // A command counts only at the start of an indented line, as newline, two spaces, name,
        // space. For example "\n  make-rom " must appear, so a name inside the usage line or
        // inside another word does not match.
        for (const char *name : CommandNames)
            EXPECT_TRUE(run.out.contains(QByteArray("\n  ") + name + ' ')) << name;
        // Options are searched anywhere in the text, because the usage line itself names them.
        for (const char *option : {"--library DIR", "--help", "--version"})
            EXPECT_TRUE(run.out.contains(option)) << option;
        EXPECT_EQ(run.err, QByteArray());
    }
}

TEST(CommandLineHelp, EachCommandHasItsOwn)
{
    for (const char *name : CommandNames) {
        // For example "usage: leafwork [--library DIR] export", the general prefix followed by the
        // command.
        const QByteArray usage = QByteArray("usage: leafwork [--library DIR] ") + name;
        // Before or after the command, and with its arguments: the help, never the command.
        for (const QStringList &arguments :
             {QStringList{name, "--help"}, QStringList{"--help", name}, QStringList{name, "Demo", "-h"}}) {
            const Outcome run = RunLeafwork(arguments);
            SCOPED_TRACE(arguments.join(' ').toStdString());
            EXPECT_EQ(run.status, 0);
            EXPECT_TRUE(run.out.startsWith(usage)) << run.out.constData();
            // More than two newlines means the command's help goes on beyond its usage line.
            EXPECT_GT(run.out.count('\n'), 2);
            // The general help indents each command name, so finding the list entry here would
            // mean the general help was printed instead.
            EXPECT_FALSE(run.out.contains("\n  list ")); // not the general help
        }
    }
    // An unknown command is refused with status 2 even when it is followed by --help.
    const Outcome unknown = RunLeafwork({"frobnicate", "--help"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.startsWith("leafwork: unknown command frobnicate"));
}

TEST(CommandLineHelp, VersionIsOneLine)
{
    for (const QStringList &arguments : {QStringList{"--version"}, QStringList{"list", "--version"}}) {
        const Outcome run = RunLeafwork(arguments);
        EXPECT_EQ(run.status, 0);
        // LEAFWORK_EXPECTED_VERSION must expand to a string literal, since it is joined to the
        // neighbouring literals by concatenation. A version option after a command still prints
        // only this line.
        EXPECT_EQ(run.out, QByteArray("leafwork " LEAFWORK_EXPECTED_VERSION "\n"));
        EXPECT_EQ(run.err, QByteArray());
    }
}

TEST(CommandLineHelp, UnknownOptionsPrintTheUsageLineAndExitWithTwo)
{
    // The cases include a misspelled option after a command and a bad option after --help, so
    // --help does not win over an unknown option.
    for (const QStringList &arguments :
         {QStringList{"--bogus"}, QStringList{"-x"}, QStringList{"list", "--versions"},
          QStringList{"--help", "--nope"}}) {
        const Outcome run = RunLeafwork(arguments);
        SCOPED_TRACE(arguments.join(' ').toStdString());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, QByteArray());
        const QList<QByteArray> lines = run.err.split('\n');
        // Standard error ends in a newline, so splitting it leaves an empty last element. Three or
        // more parts guard the reads of lines[0] to lines[2].
        ASSERT_GE(lines.size(), 3);
        EXPECT_TRUE(lines[0].startsWith("leafwork: unknown option -"));
        EXPECT_EQ(lines[1], "usage: leafwork [--library DIR] [COMMAND [ARGUMENTS]]");
        EXPECT_EQ(lines[2], "Try 'leafwork --help' for more information.");
    }
}

// Pictures are written inside a temporary folder holding a "library" subfolder. The book is saved
// through the model, collect runs as a separate process, and the book is read back from disk.
class CollectCommandTest : public ::testing::Test
{
protected:
    // Creates any missing parent folders, writes the bytes, and returns the absolute path. The
    // same relative path written twice overwrites the first file.
    QString picture(const QString &relative, const QByteArray &bytes)
    {
        const QString path = mDir.filePath(relative);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // One page per path, in order. The library's folders are made before the save, and a failure
    // aborts only this helper.
    void saveBook(const QStringList &pictures)
    {
        lw::Book book;
        book.BookName = QStringLiteral("Trip");
        for (const QString &path : pictures)
            book.AddPage(path);
        ASSERT_TRUE(mLibrary.EnsureFolders());
        ASSERT_TRUE(lw::SaveBook(mLibrary, book));
    }

    // Reloads "Trip" from the library on disk, so it sees what the collect process saved rather
    // than any in-memory book.
    QStringList savedPictures() const
    {
        lw::Book book;
        book.BookName = QStringLiteral("Trip");
        lw::LoadBook(mLibrary, book);
        QStringList paths;
        for (const lw::PageEntry &page : book.Pages)
            paths.append(page.ImagePath);
        return paths;
    }

    Outcome collect() const
    {
        return RunLeafwork({"collect", "--library", mLibrary.rootFolder(), "Trip"});
    }

    // Where collect is expected to put a copy: the library root's Pictures/Trip folder plus the
    // given file name.
    QString copy(const char *name) const
    {
        return mLibrary.rootFolder() + QStringLiteral("/Pictures/Trip/") + QLatin1StringView(name);
    }

    QTemporaryDir mDir;
    // mDir must be declared before this member, because members initialise in declaration order
    // and this initializer calls mDir.filePath.
    lw::Library mLibrary{mDir.filePath("library")};
};

TEST_F(CollectCommandTest, CopiesPointsThePagesAtTheCopiesAndSaves)
{
    // Two different files share the name sea.png, and the third page reuses the first path. The
    // first is copied as sea.png, the second as sea-2.png, and the third page points at the
    // existing sea.png without another copy. The output lists each new copy once.
    saveBook({picture("a/sea.png", "S"), picture("b/sea.png", "T"), mDir.filePath("a/sea.png")});
    const Outcome run = collect();
    EXPECT_EQ(run.status, 0) << run.err.constData();
    EXPECT_EQ(run.out, (copy("sea.png") + '\n' + copy("sea-2.png") + '\n').toUtf8());
    EXPECT_EQ(savedPictures(), QStringList({copy("sea.png"), copy("sea-2.png"), copy("sea.png")}));

    // Again: nothing to copy, nothing to say.
    const Outcome again = collect();
    // Every page already points into Pictures/Trip, so the second run exits with 0 and prints
    // nothing.
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, QByteArray());
}

TEST_F(CollectCommandTest, AMissingPictureIsNamedAndTheOthersAreStillCollected)
{
    const QString missing = mDir.filePath("gone/x.png");
    saveBook({missing, picture("a/sea.png", "S")});
    const Outcome run = collect();
    // A missing picture gives status 1. Pages are counted from 1 in the message, the page keeps
    // its old path, and the page after it is still copied.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("page 1: the picture \"" + missing.toUtf8() + "\" is missing"))
        << run.err.constData();
    EXPECT_EQ(savedPictures(), QStringList({missing, copy("sea.png")}));
    EXPECT_FALSE(QFileInfo::exists(copy("x.png")));
}

TEST_F(CollectCommandTest, WrongArgumentsExitWithTwo)
{
    // No book name, two names, and a name that steps out through ".." are usage errors with status
    // 2. --library is appended after the arguments.
    for (const QStringList &arguments : {QStringList{"collect"}, QStringList{"collect", "a", "b"},
                                         QStringList{"collect", "../x"}}) {
        const Outcome run = RunLeafwork(QStringList(arguments) << "--library" << mDir.path());
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
    }
    const Outcome absent = collect(); // no such book
    // A well-formed name of a book that does not exist fails with 1, not the usage status 2.
    EXPECT_EQ(absent.status, 1);
}

} // namespace
