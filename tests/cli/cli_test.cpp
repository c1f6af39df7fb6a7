// Runs the leafwork executable on a temporary library.
#include "tests/support/bookfields.h"
#include "tests/support/leafworkrun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using lw::test::ExampleFile;
using lw::test::Fields;
using lw::test::Outcome;
using lw::test::RunLeafwork;

// Each test gets its own temporary library. The helpers write and read book files in its Page
// folder directly, without going through the executable.
class CommandLineTest : public testing::Test
{
protected:
    // The command comes first and "--library <directory>" last; input is fed to the program's
    // standard input.
    Outcome inLibrary(const char *command, QStringList arguments = {},
                  const QByteArray &input = QByteArray()) const
    {
        arguments.prepend(QString::fromUtf8(command));
        arguments << QStringLiteral("--library") << mDir.path();
        return RunLeafwork(arguments, input);
    }

    // A book is the file in the Page folder with the book's name and no extension.
    QString bookFile(const QString &name) const { return mDir.filePath("Page/" + name); }

    void writeBook(const QString &name, const QByteArray &bytes) const
    {
        // The Page folder is created here so that a book can be written before any command has
        // made the folders.
        QDir(mDir.path()).mkpath("Page");
        QFile file(bookFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readBook(const QString &name) const
    {
        QFile file(bookFile(name));
        // "<missing>" lets an absent file compare unequal to an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir mDir;
};

// Without arguments the program opens the editor, so the help is asked for.
TEST_F(CommandLineTest, Help)
{
    for (const QStringList &arguments : {QStringList{"--help"}, QStringList{"-h"}}) {
        const Outcome run = RunLeafwork(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.contains("usage: leafwork"));
        EXPECT_TRUE(run.out.contains("export BOOK"));
    }
}

TEST_F(CommandLineTest, ListCreatesTheFoldersAndSortsIgnoringCase)
{
    Outcome run = inLibrary("list");
    ASSERT_EQ(run.status, 0) << run.err.constData();
    // An empty library prints nothing, but list still creates all four folders.
    EXPECT_EQ(run.out, QByteArray());
    for (const char *folder : {"Page", "Book", "Logo", "MIDI"})
        EXPECT_TRUE(QFileInfo(mDir.filePath(folder)).isDir()) << folder;

    writeBook("beta", "0");
    writeBook("Alpha", "");
    writeBook(QString::fromUtf8("\xE4\xB9\xA6"), "0"); // 书
    run = inLibrary("list");
    ASSERT_EQ(run.status, 0);
    // Sorting ignores case, so Alpha comes before beta; the non-ASCII name sorts last.
    EXPECT_EQ(run.out, QByteArray("Alpha\nbeta\n\xE4\xB9\xA6\n"));
}

// The keys come in the order of the model's fields.
TEST_F(CommandLineTest, ExportOfTheExampleFile)
{
    writeBook("example", Fields(ExampleFile));
    const Outcome run = inLibrary("export", {"example"});
    ASSERT_EQ(run.status, 0) << run.err.constData();
    // Four-space indentation, a trailing newline, and keys in the order of the model's fields
    // rather than alphabetical order.
    EXPECT_EQ(run.out.toStdString(), R"({
    "BookName": "example",
    "PageCount": 1,
    "Pages": [
        {
            "MidiId": 255,
            "PageSpare1": 0,
            "PageSpare2": 0,
            "HoterCount": 1,
            "ImagePath": "C:\\p.bmp",
            "Hoters": [
                {
                    "X": 10,
                    "Y": 20,
                    "Width": 0,
                    "Height": 0,
                    "NextPageID": 0,
                    "Color": "0,0,0",
                    "Text": "Hi"
                }
            ]
        }
    ]
}
)");
}

TEST_F(CommandLineTest, ExportOfAnEmptyBook)
{
    writeBook("empty", "");
    const Outcome run = inLibrary("export", {"empty"});
    ASSERT_EQ(run.status, 0) << run.err.constData();
    EXPECT_EQ(run.out, QByteArray("{\n    \"BookName\": \"empty\",\n    \"PageCount\": 0,\n"
                                  "    \"Pages\": []\n}\n"));
}

TEST_F(CommandLineTest, ImportThenExportRoundTrips)
{
    // A damaged book too: negative counts come back as they were.
    // Texts with what JSON must escape: quotes, backslashes, control characters.
    writeBook("source", Fields("-2147483648|-1|2147483647|2|1|2|3|4|5|1,2,3|\xD6\xD0\xCE\xC4|-1|0|0|0|0|"
                               "\"q\" \\s\x01\x1F\t\n\r\x7F|B\x08\x0C|"
                               "p\xD6\xD0.png|255|0|0|-4|q|2"));
    const Outcome exported = inLibrary("export", {"source"});
    ASSERT_EQ(exported.status, 0) << exported.err.constData();

    const Outcome imported = inLibrary("import", {"copy"}, exported.out);
    ASSERT_EQ(imported.status, 0) << imported.err.constData();
    // The file written by import must equal the original byte for byte, not just parse the same.
    EXPECT_EQ(readBook("copy"), readBook("source"));

    const QJsonObject again = QJsonDocument::fromJson(inLibrary("export", {"copy"}).out).object();
    QJsonObject first = QJsonDocument::fromJson(exported.out).object();
    // Only the book's name may differ between the two exports.
    first["BookName"] = "copy";
    EXPECT_EQ(again, first);
    // Export turns the legacy-encoded text bytes into UTF-8 characters in the JSON.
    EXPECT_EQ(first["Pages"].toArray()[0].toObject()["Hoters"].toArray()[0].toObject()["Text"],
              QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87"));
}

// Whatever a book file holds, the commands that read it end with a status and no crash; export
// still prints JSON, and a build that fails leaves no image.
TEST_F(CommandLineTest, DamagedBooksNeverCrashTheCommands)
{
    // A fixed-seed linear congruential generator gives the same 20000 bytes on every run. Shifting
    // by 16 takes the better-mixed upper bits.
    QByteArray noise;
    uint32_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1103515245 + 12345;
        noise.append(char(state >> 16));
    }
    // Random bytes, a huge page count, a huge item count, a negative count, empty fields, zero
    // bytes, and an item with an out-of-range link and bytes that are not valid text.
    const QByteArray files[] = {
        noise,
        Fields("2147483647"),
        Fields("0|0|0|2147483647|1"),
        Fields("-5"),
        Fields("|||||||"),
        QByteArray(100, '\0'),
        Fields("255|0|0|1|1|1|1|1|99999|0,0,0|\x81|\xFE|1"),
    };
    int number = 0;
    for (const QByteArray &file : files) {
        const QString name = QStringLiteral("damaged%1").arg(++number);
        writeBook(name, file);
        const Outcome exported = inLibrary("export", {name});
        EXPECT_EQ(exported.status, 0) << number << exported.err.constData();
        EXPECT_TRUE(QJsonDocument::fromJson(exported.out).isObject()) << number;
        for (const char *command : {"check", "make-rom"}) {
            const Outcome run = inLibrary(command, {name});
            // Reporting problems gives status 1; a crash or a usage error would give something
            // else.
            EXPECT_TRUE(run.status == 0 || run.status == 1) << command << " " << number;
        }
        // Reading a book never rewrites its file, even a damaged one.
        EXPECT_EQ(readBook(name), file) << "reading changed the book " << number;
        // Book/<name>.GBA is where an image would be written; none may appear.
        EXPECT_FALSE(QFile::exists(mDir.filePath("Book/" + name + ".GBA"))) << number;
    }
}

// A pipe in the Page folder must not keep a command waiting for ever.
TEST_F(CommandLineTest, APipeIsNoBook)
{
    QDir(mDir.path()).mkpath("Page");
    // mkfifo makes a named pipe in place of a book file; opening it for reading would block until
    // some writer appears.
    ASSERT_EQ(mkfifo(QFile::encodeName(bookFile("pipe")).constData(), 0600), 0);
    for (const char *command : {"export", "check", "make-rom"}) {
        const Outcome run = inLibrary(command, {"pipe"});
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_TRUE(run.err.contains("no book")) << command << run.err.constData();
    }
    // list leaves the pipe out as well.
    EXPECT_EQ(inLibrary("list").out, QByteArray());
}

// One line a name or a problem: control characters in names and paths show as "?".
TEST_F(CommandLineTest, OutputLinesShowControlCharactersAsQuestionMarks)
{
    writeBook("two\nlines", "0");
    // The picture path contains a newline, which must not split the warning line.
    writeBook("plain", Fields("255|0|0|0|/no/such\ndir/p.png|1"));
    const Outcome list = inLibrary("list");
    ASSERT_EQ(list.status, 0);
    // plain sorts before two?lines, and the newline in that name prints as "?".
    EXPECT_EQ(list.out, QByteArray("plain\ntwo?lines\n"));

    const Outcome check = inLibrary("check", {"plain"});
    EXPECT_EQ(check.status, 0) << check.err.constData();
    EXPECT_EQ(check.out, QByteArray("warning: page 1: the picture \"/no/such?dir/p.png\" is "
                                    "missing or not a picture; the page shows black\n"));
}

// Bytes that are not UTF-8 would turn into another name (U+FFFD); the shell passes them raw.
TEST_F(CommandLineTest, ArgumentsThatAreNotTextAreRefused)
{
    // The shell passes the byte 0xFF unchanged: first in a book name, then in the library path.
    for (const char *script : {R"sh(exec "$0" import "$(printf 'a\377b')" --library "$1")sh",
                               R"sh(exec "$0" list --library "$1/$(printf '\377')")sh"}) {
        QProcess process;
        // Inside the script, $0 is the executable and $1 the temporary directory.
        process.start("/bin/sh", {"-c", script, LEAFWORK_EXE, mDir.path()});
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 2) << script;
        EXPECT_TRUE(process.readAllStandardError().contains("not valid text")) << script;
    }
    // Refused arguments create nothing, not even the library folders.
    EXPECT_TRUE(QDir(mDir.path()).isEmpty());
}

TEST_F(CommandLineTest, ImportOfAMinimalBook)
{
    const Outcome run = inLibrary("import", {"min"}, R"({"Pages": [{"ImagePath": " a.png "}]})");
    ASSERT_EQ(run.status, 0) << run.err.constData();
    // The spaces around the image path are dropped, and missing numeric fields are written as 0.
    EXPECT_EQ(readBook("min"), Fields("0|0|0|0|a.png|1"));
}

TEST_F(CommandLineTest, BadBookNamesExitWithTwoAndWriteNothing)
{
    // Path separators of both kinds, the dot names, an empty name, and a control character are all
    // refused.
    for (const char *name : {"../escape", "a/b", "a\\b", ".", "..", "", "tab\tname"}) {
        for (const char *command : {"export", "import"}) {
            const Outcome run = inLibrary(command, {QString::fromUtf8(name)}, "{}");
            EXPECT_EQ(run.status, 2) << command << " " << name;
            EXPECT_FALSE(run.err.isEmpty());
        }
    }
    // The name is refused before the folders are created, and the name's ../ never reaches the
    // parent directory.
    EXPECT_TRUE(QDir(mDir.path()).isEmpty()); // not even the folders
    EXPECT_FALSE(QFile::exists(QFileInfo(mDir.path()).dir().filePath("escape")));
}

TEST_F(CommandLineTest, WrongCommandLinesExitWithTwo)
{
    // An unknown command, a missing or extra argument, an unknown option, an option without its
    // value, and --music are all usage errors.
    const QStringList cases[] = {{"frobnicate"}, {"export"}, {"export", "a", "b"},
                                 {"list", "extra"},  {"list", "--bogus"}, {"list", "--library"},
                                 {"list", "--music"}, {"export", "--music", "a"}};
    for (const QStringList &arguments : cases) {
        const Outcome run = RunLeafwork(arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("leafwork: ")) << arguments.join(' ').toStdString();
    }
}

TEST_F(CommandLineTest, BadJsonIsRefusedAndNothingIsWritten)
{
    writeBook("kept", Fields(ExampleFile));
    // In order: empty input, unfinished JSON, an array at the top, Pages that is not an array, a
    // number given as a string, a fraction, a value above the 32-bit range, text given as a
    // number, an unknown key, and counts that disagree with their lists.
    const char *inputs[] = {
        "",
        "{",
        "[]",
        R"({"Pages": {}})",
        R"({"Pages": [{"MidiId": "255"}]})",
        R"({"Pages": [{"MidiId": 1.5}]})",
        R"({"Pages": [{"MidiId": 2147483648}]})",
        R"({"Pages": [{"Hoters": [{"Text": 5}]}]})",
        R"({"Pages": [{"Hoters": [{"Colour": "0,0,0"}]}]})",
        R"({"PageCount": 2, "Pages": [{}]})",
        R"({"Pages": [{"HoterCount": 1}]})",
    };
    for (const char *input : inputs) {
        const Outcome run = inLibrary("import", {"kept"}, input);
        EXPECT_EQ(run.status, 1) << input;
        EXPECT_FALSE(run.err.isEmpty()) << input;
        // A refused import leaves the existing book untouched.
        EXPECT_EQ(readBook("kept"), Fields(ExampleFile)) << input;
    }
}

TEST_F(CommandLineTest, ExportOfAMissingBookFailsWithoutCreatingIt)
{
    const Outcome run = inLibrary("export", {"nothing"});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.err.isEmpty());
    // Exporting a missing book does not create an empty file for it.
    EXPECT_FALSE(QFile::exists(bookFile("nothing")));
}

TEST_F(CommandLineTest, MissingLibraryFolderFails)
{
    const Outcome run = RunLeafwork({"list", "--library", mDir.filePath("absent")});
    EXPECT_EQ(run.status, 1);
    // A missing library folder is not created; the command fails with 1.
    EXPECT_FALSE(QFileInfo::exists(mDir.filePath("absent")));
}

} // namespace
