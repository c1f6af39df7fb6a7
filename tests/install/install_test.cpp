// The installed program: laid out by cmake --install into a temporary DESTDIR and run from
// there with a fresh home, as a user who installed the package would; and the Debian package.
#include "model/book.h"
#include "model/bookfile.h"
#include "model/library.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Holds the outcome of one child process run. The status stays -1 when the process crashed, was
// killed or outlived the wait; out and err are then left empty, so any check that the status is 0
// fails.
struct Finished
{
    int status = -1; // -1: did not end normally in time
    QByteArray out;
    QByteArray err;
};

// Runs the program with the given arguments and environment and waits up to 240000 ms, four
// minutes, for it to end. Output is read only after a normal exit, so a hung or crashed run gives
// a Finished with status -1 and no output.
Finished RunProgram(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Closing standard input at once means a program that reads from it sees end of file instead
    // of waiting until the time runs out.
    process.closeWriteChannel();
    Finished run;
    if (!process.waitForFinished(240000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Gives the marker bytes for a file that cannot be opened, so a missing file never compares equal
// to an empty one.
QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Runs the install once for the whole suite into a shared temporary DESTDIR. Each test gets its
// own empty home in mHome, so the per-user library starts afresh in every test.
class Installed : public ::testing::Test
{
protected:
    // DESTDIR is passed through the environment, so cmake --install lays out files under the
    // temporary folder followed by the /usr prefix. A failure is only recorded in sInstall here;
    // SetUp reports it in each test.
    static void SetUpTestSuite()
    {
        sDestination = std::make_unique<QTemporaryDir>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DESTDIR", sDestination->path());
        sInstall = RunProgram(LEAFWORK_CMAKE,
                              {"--install", LEAFWORK_BUILD_DIR, "--prefix", "/usr"}, environment);
    }

    // Deleting the QTemporaryDir removes the whole installed tree after the last test.
    static void TearDownTestSuite() { sDestination.reset(); }

    void SetUp() override
    {
        // The ASSERT stops each test before its body when the install failed, and shows the
        // install's own output.
        ASSERT_EQ(sInstall.status, 0) << sInstall.out.constData() << sInstall.err.constData();
    }

    static QString installed(const QString &relative)
    {
        // Maps a path under the /usr prefix into the DESTDIR tree, so "bin/leafwork" becomes
        // <tmp>/usr/bin/leafwork.
        return sDestination->path() + QStringLiteral("/usr/") + relative;
    }

    // A user with nothing yet: a home of their own, no XDG_DATA_HOME.
    QProcessEnvironment freshUser() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // HOME points to the test's own temporary folder. With XDG_DATA_HOME removed, the per-user
        // library falls back to the home's .local/share.
        environment.insert("HOME", mHome.path());
        environment.remove("XDG_DATA_HOME");
        // The offscreen platform lets the program start without a display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        return environment;
    }

    Finished leafwork(const QStringList &arguments) const
    {
        return RunProgram(installed("bin/leafwork"), arguments, freshUser());
    }

    // The default per-user library under the fresh home. With no argument the path ends in a slash
    // and names the library folder itself.
    QString userLibrary(const char *relative = "") const
    {
        return mHome.filePath(QStringLiteral(".local/share/leafwork/") + QLatin1StringView(relative));
    }

    // Shared by every test in the suite and set only in SetUpTestSuite.
    static std::unique_ptr<QTemporaryDir> sDestination;
    static Finished sInstall;
    QTemporaryDir mHome;
};

std::unique_ptr<QTemporaryDir> Installed::sDestination;
Finished Installed::sInstall;

TEST_F(Installed, LaysOutANormalLinuxInstall)
{
    for (const char *file : {
             "bin/leafwork",
             "share/applications/org.leafwork.Leafwork.desktop",
             "share/metainfo/org.leafwork.Leafwork.metainfo.xml",
             "share/icons/hicolor/scalable/apps/org.leafwork.Leafwork.svg",
             "share/man/man1/leafwork.1.gz",
             "share/doc/leafwork/copyright",
             "share/leafwork/Page/Demo",
             "share/leafwork/Logo/leafwork.png",
             "share/leafwork/MIDI/MIDI001.mid",
             "share/leafwork/Pictures/demo1.png",
             "share/leafwork/Pictures/demo4.png",
         }) {
        EXPECT_TRUE(QFileInfo(installed(file)).isFile()) << file;
    }
    EXPECT_TRUE(QFileInfo(installed("bin/leafwork")).isExecutable());
    // The usual sizes of the icon theme, each drawn at its size.
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        // Both %1 take the size, so 48 gives
        // "share/icons/hicolor/48x48/apps/org.leafwork.Leafwork.png".
        const QImage icon(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/"
                                                   "org.leafwork.Leafwork.png")
                                        .arg(size)));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
        EXPECT_TRUE(icon.hasAlphaChannel()) << size;
    }
    // The installed demo keeps its pictures relative to the library it is copied into.
    lw::Book demo;
    demo.BookName = QStringLiteral("Demo");
    // Loads the demo straight from the installed data folder. Its page paths must stay relative
    // ("Pictures/…"), so that a copy into a user library can resolve them there.
    lw::LoadBook(lw::Library(installed("share/leafwork")), demo);
    ASSERT_EQ(demo.PageCount, 4);
    for (const lw::PageEntry &page : demo.Pages)
        EXPECT_TRUE(page.ImagePath.startsWith("Pictures/")) << page.ImagePath.toStdString();
    // Nothing of the build tree's own library comes along.
    EXPECT_FALSE(QFileInfo::exists(installed("bin/Page")));
    EXPECT_FALSE(QFileInfo::exists(installed("share/leafwork/Book/Demo.GBA")));
}

TEST_F(Installed, DesktopEntryMetainfoAndManPageValidate)
{
    const Finished desktop = RunProgram(
        "desktop-file-validate", {installed("share/applications/org.leafwork.Leafwork.desktop")});
    EXPECT_EQ(desktop.status, 0) << desktop.out.constData() << desktop.err.constData();
    // Concatenating both streams checks that neither holds any text.
    EXPECT_EQ(desktop.out + desktop.err, QByteArray()); // no warnings or hints either

    const QString metainfo = installed("share/metainfo/org.leafwork.Leafwork.metainfo.xml");
    const Finished appstream = RunProgram("appstreamcli", {"validate", "--no-net", metainfo});
    EXPECT_EQ(appstream.status, 0) << appstream.out.constData() << appstream.err.constData();
    // The version macro is joined to the literals at compile time, so the release entry must name
    // exactly the expected version.
    EXPECT_TRUE(Read(metainfo).contains("<release version=\"" LEAFWORK_EXPECTED_VERSION "\""));

    const QByteArray entry = Read(installed("share/applications/org.leafwork.Leafwork.desktop"));
    // Each key starts with a newline so it matches only at the start of a line. The Icon key also
    // ends with one, so its value must be exactly that name.
    for (const char *key : {"\nName=", "\nName[zh_CN]=", "\nComment=", "\nComment[zh_CN]=",
                            "\nExec=leafwork", "\nIcon=org.leafwork.Leafwork\n"})
        EXPECT_TRUE(entry.contains(key)) << key;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A fixed width and the C.UTF-8 locale keep the man output and its warnings independent of the
    // terminal and the user's locale. --warnings sends formatting problems to stderr, which must
    // stay empty.
    environment.insert("MANWIDTH", "80");
    environment.insert("LC_ALL", "C.UTF-8");
    const Finished man = RunProgram("man", {"--warnings", "-l", installed("share/man/man1/leafwork.1.gz")},
                               environment);
    EXPECT_EQ(man.status, 0);
    EXPECT_EQ(man.err, QByteArray());
    for (const char *command : {"list", "export BOOK", "import BOOK", "check BOOK",
                                "make-rom BOOK", "collect BOOK", "--version", "XDG_DATA_HOME"})
        EXPECT_TRUE(man.out.contains(command)) << command;
}

TEST_F(Installed, AFreshUserGetsALibraryWithTheDemoOnce)
{
    const Finished version = leafwork({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QByteArray("leafwork " LEAFWORK_EXPECTED_VERSION "\n"));
    // The library folder is checked before any other command runs, so this shows that --version
    // alone creates nothing.
    EXPECT_FALSE(QFileInfo::exists(userLibrary())); // asking the version makes nothing

    const Finished list = leafwork({"list"});
    ASSERT_EQ(list.status, 0) << list.err.constData();
    EXPECT_EQ(list.out, QByteArray("Demo\n"));
    EXPECT_EQ(list.err, QByteArray());
    for (const char *folder : {"Page", "Book", "Logo", "MIDI"})
        EXPECT_TRUE(QFileInfo(userLibrary(folder)).isDir()) << folder;
    // The logo must be a byte-for-byte copy of the installed one.
    EXPECT_EQ(Read(userLibrary("Logo/leafwork.png")), Read(installed("share/leafwork/Logo/leafwork.png")));
    lw::Book demo;
    demo.BookName = QStringLiteral("Demo");
    lw::LoadBook(lw::Library(userLibrary()), demo);
    ASSERT_EQ(demo.PageCount, 4);
    // Once loaded from the user library, page i+1's picture resolves to an absolute path there,
    // e.g. page 1 becomes <home>/.local/share/leafwork/Pictures/demo1.png.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(demo.Pages[i].ImagePath, userLibrary("Pictures/demo%1.png").arg(i + 1));
    // The installed program's own folder is shared; even root's runs leave it alone.
    EXPECT_EQ(QDir(installed("bin")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"leafwork"});
    // The seeded demo is a whole book: its pictures are where it says.
    const Finished check = leafwork({"check", "Demo"});
    EXPECT_EQ(check.status, 0) << check.out.constData() << check.err.constData();
    // make-rom writes Book/Demo.GBA into the user library, not beside the program.
    const Finished build = leafwork({"make-rom", "Demo"});
    EXPECT_EQ(build.status, 0) << build.err.constData();
    EXPECT_TRUE(QFileInfo(userLibrary("Book/Demo.GBA")).isFile());

    // The author deletes the demo and writes over the tune: the next start brings neither back.
    ASSERT_TRUE(QFile::remove(userLibrary("Page/Demo")));
    {
        QFile tune(userLibrary("MIDI/MIDI001.mid"));
        ASSERT_TRUE(tune.open(QIODevice::WriteOnly));
        tune.write("mine");
    }
    // The demo's page file was removed and the tune overwritten. So an empty list and the tune's
    // "mine" bytes show that seeding happened only on the first start.
    const Finished again = leafwork({"list"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, QByteArray());
    EXPECT_EQ(Read(userLibrary("MIDI/MIDI001.mid")), "mine");
}

TEST_F(Installed, TheUserLibraryFollowsXdgDataHomeAndGivesWayToLibrary)
{
    QTemporaryDir data;
    QProcessEnvironment environment = freshUser();
    environment.insert("XDG_DATA_HOME", data.path());
    const Finished list = RunProgram(installed("bin/leafwork"), {"list"}, environment);
    EXPECT_EQ(list.status, 0) << list.err.constData();
    EXPECT_EQ(list.out, QByteArray("Demo\n"));
    // With XDG_DATA_HOME set, the library goes to $XDG_DATA_HOME/leafwork, and nothing is made
    // under the home.
    EXPECT_TRUE(QFileInfo(data.filePath("leafwork/Page/Demo")).isFile());
    EXPECT_FALSE(QFileInfo::exists(userLibrary()));

    QTemporaryDir given;
    // With --library the given folder is used as it is: no demo appears, and the home stays
    // untouched.
    const Finished elsewhere = leafwork({"list", "--library", given.path()});
    EXPECT_EQ(elsewhere.status, 0);
    EXPECT_EQ(elsewhere.out, QByteArray()); // a given library is never seeded
    EXPECT_FALSE(QFileInfo::exists(userLibrary()));
}

// The build tree's program keeps its own folder as the library, whoever runs it.
TEST_F(Installed, TheBuildTreeStaysItsOwnLibrary)
{
    // LEAFWORK_EXE is the build tree's program. The home is listed with hidden entries too, so
    // even a .local folder made there would fail the check.
    const Finished list = RunProgram(LEAFWORK_EXE, {"list"}, freshUser());
    EXPECT_EQ(list.status, 0);
    EXPECT_TRUE(list.out.split('\n').contains("Demo"));
    EXPECT_TRUE(QDir(mHome.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                    .isEmpty());
}

// The Debian package, made as the README says, with what it needs at run time.
TEST_F(Installed, TheDebianPackageDependsOnWhatTheProgramUses)
{
    QTemporaryDir output;
    const Finished cpack = RunProgram(LEAFWORK_CPACK, {"-G", "DEB", "--config",
                                                       LEAFWORK_BUILD_DIR "/CPackConfig.cmake",
                                                       "-B", output.path()});
    ASSERT_EQ(cpack.status, 0) << cpack.out.constData() << cpack.err.constData();
    // The name follows the Debian pattern package_version_architecture.deb, so the * stands only
    // for the architecture. Exactly one file must match.
    const QStringList made =
        QDir(output.path()).entryList({"leafwork_" LEAFWORK_EXPECTED_VERSION "_*.deb"}, QDir::Files);
    ASSERT_EQ(made.size(), 1) << cpack.out.constData();
    const QString package = output.filePath(made.front());

    const Finished control = RunProgram("dpkg-deb", {"--field", package});
    ASSERT_EQ(control.status, 0) << control.err.constData();
    EXPECT_TRUE(control.out.contains("Package: leafwork\n"));
    EXPECT_TRUE(control.out.contains("Version: " LEAFWORK_EXPECTED_VERSION "\n"));
    QByteArray depends;
    // The Depends field sits on one line. The last line with this prefix is the one kept.
    for (const QByteArray &line : control.out.split('\n')) {
        if (line.startsWith("Depends: "))
            depends = line;
    }
    // Found by dpkg-shlibdeps, and what no linked library names.
    for (const char *dependency : {" libqt6core6 (>= ", " libqt6gui6 (>= ", " libqt6widgets6 (>= ",
                                   " libfluidsynth3 (>= ", " libc6 (>= ", " qt6-qpa-plugins,",
                                   " fluid-soundfont-gm,", " fonts-wqy-zenhei,"}) {
        EXPECT_TRUE(depends.contains(dependency)) << dependency << " in " << depends.constData();
    }

    const Finished contents = RunProgram("dpkg-deb", {"--contents", package});
    ASSERT_EQ(contents.status, 0);
    QStringList installedFiles;
    // Collects every installed file as a path relative to the prefix, such as "bin/leafwork".
    QDirIterator files(installed(""), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        installedFiles.append(QDir(installed("")).relativeFilePath(files.next()));
    ASSERT_FALSE(installedFiles.isEmpty());
    // The package holds what cmake --install lays out, under /usr.
    for (const QString &file : installedFiles)
        EXPECT_TRUE(contents.out.contains(" ./usr/" + file.toUtf8() + '\n')) << file.toStdString();
}

} // namespace
