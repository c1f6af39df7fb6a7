// The demo library the build seeds into the program folder.
#include "media/msplayerclass.h"
#include "model/bookfile.h"
#include "model/library.h"
#include "rom/makerom.h"
#include "rom/picture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lw {
namespace {

// Each test gets a fresh temporary folder, with a Library opened on it.
class DemoLibraryTest : public ::testing::Test
{
protected:
    // Runs the seeding program at LEAFWORK_SEED_DEMO on the temporary folder and waits up to 60
    // seconds. A failed ASSERT only leaves this helper, so the calling test goes on.
    void Seed()
    {
        QProcess seeder;
        seeder.start(QStringLiteral(LEAFWORK_SEED_DEMO), {mDir.path()});
        ASSERT_TRUE(seeder.waitForFinished(60000));
        ASSERT_EQ(seeder.exitCode(), 0) << seeder.readAllStandardError().toStdString();
    }

    // mDir is declared before mLibrary, so its path exists when mLibrary is built from it.
    QTemporaryDir mDir;
    Library mLibrary{mDir.path()};
};

TEST_F(DemoLibraryTest, IsABookOfLinkedPagesWithALogoAndATune)
{
    Seed();
    Book demo;
    demo.BookName = QStringLiteral("Demo");
    LoadBook(mLibrary, demo);
    ASSERT_EQ(demo.PageCount, 4);
    int links = 0;
    for (const PageEntry &page : demo.Pages) {
        EXPECT_EQ(MeasurePicture(page.ImagePath), QSize(240, 160)) << page.ImagePath.toStdString();
        for (const HoterEntry &item : page.Hoters) {
            EXPECT_LE(item.NextPageID, demo.PageCount);
            // Only items with a nonzero width and height and a target page count as links.
            links += item.Width > 0 && item.Height > 0 && item.NextPageID > 0;
        }
    }
    EXPECT_GE(links, 4);
    EXPECT_EQ(MeasurePicture(mLibrary.logoFolder() + QStringLiteral("/leafwork.png")),
              QSize(240, 160));

    // The tune of page 1 is there and sounds.
    ASSERT_EQ(demo.Pages[0].MidiId, 1);
    MSPlayerClass player(MidiSynth::Output::Buffer);
    player.setFileName(mLibrary.midiFolder() + QStringLiteral("/MIDI001.mid"));
    player.DoPlay();
    std::vector<float> left(64), right(64);
    float peak = 0.0f;
    // 44100 / 64 gives 689 blocks of 64 frames, 44096 in all; only the left channel is scanned for
    // the peak.
    for (int block = 0; block < 44100 / 64; ++block) {
        player.Render(left.data(), right.data(), 64);
        for (float s : left)
            peak = std::max(peak, std::fabs(s));
    }
    EXPECT_GT(peak, 0.01f);

    // And the book builds into a cartridge image.
    const MakeRomResult made = MakeRom(demo, mLibrary);
    EXPECT_EQ(made.status, MakeRomResult::Status::Made) << made.reason.toStdString();
}

TEST_F(DemoLibraryTest, SeedingAgainReplacesNothing)
{
    Seed();
    const QString bookFile = mLibrary.BookFilePath(QStringLiteral("Demo"));
    const QString tune = mLibrary.midiFolder() + QStringLiteral("/MIDI001.mid");
    // Overwrites the seeded book and tune, then seeds again; both files must still hold the
    // written text.
    for (const QString &path : {bookFile, tune}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("changed by the author");
    }
    Seed();
    for (const QString &path : {bookFile, tune}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("changed by the author"));
    }
}

} // namespace
} // namespace lw
