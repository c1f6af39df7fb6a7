// The About box names the version, the library in use and what the program carries.
#include "platform/version.h"
#include "ui/aboutbox.h"
#include "ui/tooltiptexts.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace lw {
namespace {

TEST(AboutBox, ShowsVersionLibraryShortcutsAndLicences)
{
    const LibraryLocation library{QStringLiteral("/home/ann/.local/share/leafwork"),
                                  LibraryOrigin::UserFolder, QString()};
    const AboutBox box(library);
    const QString text = box.text();
    EXPECT_TRUE(text.contains(QStringLiteral("Leafwork ") + ProgramVersion()));
    EXPECT_TRUE(text.contains(LibraryInUseText(library))) << text.toStdString();
    for (const ShortcutEntry &shortcut : Shortcuts)
        EXPECT_TRUE(text.contains(QString::fromUtf8(shortcut.keys))) << shortcut.keys;
    for (const Notice &notice : Notices) {
        for (const char *field : {notice.component, notice.licence, notice.debianPackage})
            EXPECT_TRUE(text.contains(QString::fromUtf8(field))) << field;
    }
    // The fonts in every cartridge image, and the SoundFont and font of the preview.
    for (const char *package : {"xfonts-base", "xfonts-wqy", "fluid-soundfont-gm", "fonts-wqy-zenhei"})
        EXPECT_TRUE(text.contains(QLatin1StringView(package))) << package;
}

TEST(AboutBox, SaysWhyThisLibrary)
{
    const QString folder = QStringLiteral("/books");
    const QString given = LibraryInUseText({folder, LibraryOrigin::Given, QString()});
    const QString program = LibraryInUseText({folder, LibraryOrigin::ProgramFolder, QString()});
    const QString user = LibraryInUseText({folder, LibraryOrigin::UserFolder, QString()});
    for (const QString &text : {given, program, user})
        EXPECT_TRUE(text.contains(folder)) << text.toStdString();
    EXPECT_NE(given, program);
    EXPECT_NE(program, user);
    EXPECT_TRUE(given.contains(QStringLiteral("--library")));
}

// The editor knows only the library's folder; the origin is found again from it.
TEST(AboutBox, LibraryInUseIsFoundFromItsFolder)
{
    // The test runs from the build tree's program folder, which is its own library.
    const QString programFolder = QCoreApplication::applicationDirPath();
    EXPECT_EQ(LocateLibrary(programFolder).origin, LibraryOrigin::ProgramFolder);
    EXPECT_EQ(LocateLibrary(programFolder + QStringLiteral("/")).folder, programFolder);
    const LibraryLocation elsewhere = LocateLibrary(QStringLiteral("/elsewhere/books"));
    EXPECT_EQ(elsewhere.origin, LibraryOrigin::Given);
    EXPECT_EQ(elsewhere.folder, QStringLiteral("/elsewhere/books"));
}

} // namespace
} // namespace lw
