// Runs the leafwork executable on a temporary library.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Outcome
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

class CommandLineTest : public testing::Test
{
protected:
    Outcome leafwork(const QStringList &arguments, const QByteArray &input = QByteArray()) const
    {
        QProcess process;
        process.start(QStringLiteral(LEAFWORK_EXE), arguments);
        process.write(input);
        process.closeWriteChannel();
        Outcome run;
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
            return run;
        run.status = process.exitCode();
        run.out = process.readAllStandardOutput();
        run.err = process.readAllStandardError();
        return run;
    }

    Outcome inLibrary(const char *command, QStringList arguments = {},
                  const QByteArray &input = QByteArray()) const
    {
        arguments.prepend(QString::fromUtf8(command));
        arguments << QStringLiteral("--library") << mDir.path();
        return leafwork(arguments, input);
    }

    QString bookFile(const QString &name) const { return mDir.filePath("Page/" + name); }

    void writeBook(const QString &name, const QByteArray &bytes) const
    {
        QDir(mDir.path()).mkpath("Page");
        QFile file(bookFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readBook(const QString &name) const
    {
        QFile file(bookFile(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir mDir;
};

QByteArray Fields(const char *text)
{
    QByteArray bytes(text);
    bytes.replace('|', '\xFF');
    return bytes;
}

const char ExampleFile[] = "255|0|0|1|10|20|0|0|0|0,0,0|Hi|C:\\p.bmp|1";

// Without arguments the program opens the editor, so the help is asked for.
TEST_F(CommandLineTest, Help)
{
    for (const QStringList &arguments : {QStringList{"--help"}, QStringList{"-h"}}) {
        const Outcome run = leafwork(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.contains("usage: leafwork"));
        EXPECT_TRUE(run.out.contains("export BOOK"));
    }
}

TEST_F(CommandLineTest, ListCreatesTheFoldersAndSortsIgnoringCase)
{
    Outcome run = inLibrary("list");
    ASSERT_EQ(run.status, 0) << run.err.constData();
    EXPECT_EQ(run.out, QByteArray());
    for (const char *folder : {"Page", "Book", "Logo", "MIDI"})
        EXPECT_TRUE(QFileInfo(mDir.filePath(folder)).isDir()) << folder;

    writeBook("beta", "0");
    writeBook("Alpha", "");
    writeBook(QString::fromUtf8("\xE4\xB9\xA6"), "0"); // 书
    run = inLibrary("list");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out, QByteArray("Alpha\nbeta\n\xE4\xB9\xA6\n"));
}

TEST_F(CommandLineTest, ExportOfTheExampleFile)
{
    writeBook("example", Fields(ExampleFile));
    const Outcome run = inLibrary("export", {"example"});
    ASSERT_EQ(run.status, 0) << run.err.constData();
    const QJsonObject item{{"X", 10},         {"Y", 20},         {"Width", 0},  {"Height", 0},
                           {"NextPageID", 0}, {"Color", "0,0,0"}, {"Text", "Hi"}};
    const QJsonObject page{{"MidiId", 255},      {"PageSpare1", 0},
                           {"PageSpare2", 0},    {"HoterCount", 1},
                           {"ImagePath", "C:\\p.bmp"}, {"Hoters", QJsonArray{item}}};
    const QJsonObject book{{"BookName", "example"}, {"PageCount", 1}, {"Pages", QJsonArray{page}}};
    EXPECT_EQ(QJsonDocument::fromJson(run.out).object(), book) << run.out.constData();
}

TEST_F(CommandLineTest, ImportThenExportRoundTrips)
{
    // A damaged book too: negative counts come back as they were.
    writeBook("source", Fields("7|-1|2|2|1|2|3|4|5|1,2,3|\xD6\xD0\xCE\xC4|-1|0|0|0|0||B|"
                               "p\xD6\xD0.png|255|0|0|-4|q|2"));
    const Outcome exported = inLibrary("export", {"source"});
    ASSERT_EQ(exported.status, 0) << exported.err.constData();

    const Outcome imported = inLibrary("import", {"copy"}, exported.out);
    ASSERT_EQ(imported.status, 0) << imported.err.constData();
    EXPECT_EQ(readBook("copy"), readBook("source"));

    const QJsonObject again = QJsonDocument::fromJson(inLibrary("export", {"copy"}).out).object();
    QJsonObject first = QJsonDocument::fromJson(exported.out).object();
    first["BookName"] = "copy";
    EXPECT_EQ(again, first);
    EXPECT_EQ(first["Pages"].toArray()[0].toObject()["Hoters"].toArray()[0].toObject()["Text"],
              QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87"));
}

TEST_F(CommandLineTest, ImportOfAMinimalBook)
{
    const Outcome run = inLibrary("import", {"min"}, R"({"Pages": [{"ImagePath": " a.png "}]})");
    ASSERT_EQ(run.status, 0) << run.err.constData();
    EXPECT_EQ(readBook("min"), Fields("0|0|0|0|a.png|1"));
}

TEST_F(CommandLineTest, BadBookNamesExitWithTwoAndWriteNothing)
{
    for (const char *name : {"../escape", "a/b", "a\\b", ".", "..", "", "tab\tname"}) {
        for (const char *command : {"export", "import"}) {
            const Outcome run = inLibrary(command, {QString::fromUtf8(name)}, "{}");
            EXPECT_EQ(run.status, 2) << command << " " << name;
            EXPECT_FALSE(run.err.isEmpty());
        }
    }
    EXPECT_TRUE(QDir(mDir.path()).isEmpty()); // not even the folders
    EXPECT_FALSE(QFile::exists(QFileInfo(mDir.path()).dir().filePath("escape")));
}

TEST_F(CommandLineTest, WrongCommandLinesExitWithTwo)
{
    const QStringList cases[] = {{"frobnicate"}, {"export"}, {"export", "a", "b"},
                                 {"list", "extra"},  {"list", "--bogus"}, {"list", "--library"}};
    for (const QStringList &arguments : cases) {
        const Outcome run = leafwork(arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("leafwork: ")) << arguments.join(' ').toStdString();
    }
}

TEST_F(CommandLineTest, BadJsonIsRefusedAndNothingIsWritten)
{
    writeBook("kept", Fields(ExampleFile));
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
        EXPECT_EQ(readBook("kept"), Fields(ExampleFile)) << input;
    }
}

TEST_F(CommandLineTest, ExportOfAMissingBookFailsWithoutCreatingIt)
{
    const Outcome run = inLibrary("export", {"nothing"});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.err.isEmpty());
    EXPECT_FALSE(QFile::exists(bookFile("nothing")));
}

TEST_F(CommandLineTest, MissingLibraryFolderFails)
{
    const Outcome run = leafwork({"list", "--library", mDir.filePath("absent")});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(QFileInfo::exists(mDir.filePath("absent")));
}

} // namespace
