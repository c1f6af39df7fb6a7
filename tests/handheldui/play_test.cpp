// Play: the book in the editor built in memory and played in the embedded emulator.
#include "tests/ui/editorfixture.h"

#include "emu/enginesession.h"
#include "engine/common/linkarea.h"
#include "ui/frmhandheld.h"
#include "ui/frmplay.h"
#include "ui/handheldactions.h"
#include "ui/handheldviewwidget.h"

#include <QAction>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace lw {
namespace {

using emu::EngineSession;

// Tests the play window, frmPlay, which runs the book from the editor's current document in an
// embedded emulator session. SeedDemo fills the temporary library with a demo book by running the
// LEAFWORK_SEED_DEMO program. WaitUntilShown lets the window's own timer run, while
// RunUntilSettledOn and Press step frames by hand once the window is paused. LibraryFiles lists
// every file with its size and modification time, so a test can show that playing wrote nothing to
// the library. The tests cover following a link and going back, starting from the selected page,
// reuse of a single window, a failed build, music, and the key mapping.
class PlayTest : public EditorTest
{
protected:
    HandheldActions &actions() { return *main().findChild<HandheldActions *>(); }

    void SeedDemo()
    {
        QProcess seeder;
        // The seeder gets the library folder as its only argument and 60 s to finish; a non-zero
        // exit prints its standard error.
        seeder.start(QStringLiteral(LEAFWORK_SEED_DEMO), {mDir.path()});
        ASSERT_TRUE(seeder.waitForFinished(60000));
        ASSERT_EQ(seeder.exitCode(), 0) << seeder.readAllStandardError().toStdString();
    }

    // Runs the window's own timer until the unseen start is over.
    static bool WaitUntilShown(frmPlay &play)
    {
        // At most 2000 waits of 5 ms, about 10 s, until booting is over and at least one frame has
        // been shown.
        for (int i = 0; i < 2000 && (play.booting() || play.framesShown() == 0); ++i)
            QTest::qWait(5);
        return !play.booting() && play.framesShown() > 0;
    }

    static bool RunUntilSettledOn(frmPlay &play, int page, int maxFrames)
    {
        for (int i = 0; i < maxFrames; ++i) {
            play.RunFrames(1);
            // Both must hold, so a page merely passed through while still changing does not count.
            if (play.session().Settled() && play.session().Vars().CurrentPage == page)
                return true;
        }
        return false;
    }

    static void Press(frmPlay &play, uint16_t keys, int frames)
    {
        // The keys are held for `frames` frames and then released, so a press of 1 frame is a
        // single tap.
        play.setHeldKeys(keys);
        play.RunFrames(frames);
        play.setHeldKeys(0);
    }

    // Every file of the library with its size and time.
    QStringList LibraryFiles() const
    {
        QStringList files;
        // Hidden files and subfolders are included, so anything the play writes anywhere in the
        // library shows up.
        QDirIterator it(mDir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            files.append(QStringLiteral("%1 %2 %3").arg(info.filePath()).arg(info.size())
                             .arg(info.lastModified().toMSecsSinceEpoch()));
        }
        // Sorted so two listings compare equal whatever order the iterator returns.
        files.sort();
        return files;
    }
};

TEST_F(PlayTest, TheDemoReachesPageZeroFollowsALinkAndComesBackWithB)
{
    SeedDemo();
    OpenBook(QStringLiteral("Demo"));
    frmPlay *play = actions().Play();
    ASSERT_NE(play, nullptr);
    play->setPaused(true); // the test runs the frames
    ASSERT_TRUE(RunUntilSettledOn(*play, 0, EngineSession::MaxBootFrames));
    EXPECT_EQ(play->frame().size(), QSize(240, 160));

    // The first link of page 0, reached with the direction pad from the screen's middle.
    const PageEntry &page = *document().page(0);
    const auto link = std::find_if(page.Hoters.begin(), page.Hoters.end(), [](const HoterEntry &item) {
        // NextPageID - 1 is the target page index, as the HoverTarget check shows, so requiring
        // more than 1 leaves out links back to page 0.
        return IsFollowableLink(item.Width, item.Height) && item.NextPageID > 1;
    });
    ASSERT_NE(link, page.Hoters.end());
    // Distance from the pointer to the link's centre. The presses last half of it in frames, so a
    // dx of 40 gives 20 frames of Right.
    const int dx = link->X + link->Width / 2 - play->session().Vars().PointerX;
    const int dy = link->Y + link->Height / 2 - play->session().Vars().PointerY;
    Press(*play, dx > 0 ? emu::KeyRight : emu::KeyLeft, std::abs(dx) / 2);
    Press(*play, dy > 0 ? emu::KeyDown : emu::KeyUp, std::abs(dy) / 2);
    // One more frame, so the hover target is checked after the last movement.
    play->RunFrames(1);
    ASSERT_EQ(play->session().Vars().HoverTarget, link->NextPageID - 1);

    Press(*play, emu::KeyA, 1);
    ASSERT_TRUE(RunUntilSettledOn(*play, link->NextPageID - 1, EngineSession::PageChangeFrames));
    // B must go back to page 0, the page the link was followed from.
    Press(*play, emu::KeyB, 1);
    ASSERT_TRUE(RunUntilSettledOn(*play, 0, EngineSession::PageChangeFrames));
}

TEST_F(PlayTest, FromThisPageShowsWhatTheHandheldViewShows)
{
    WriteBook(StoryBook());
    OpenBook(QStringLiteral("Story"));
    ClickRow(main().ltvPage, 2);
    actions().playFromPageAction()->trigger();
    frmPlay *play = actions().playWindow();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(WaitUntilShown(*play));
    play->setPaused(true);
    EXPECT_EQ(play->session().Vars().CurrentPage, 2);
    // Started from page 2 directly, so there is no earlier page to go back to.
    EXPECT_EQ(play->session().Vars().PreviousPage, -1);
    const QImage view = actions().ShowHandheldView()->view()->screenImage();
    // The emulator frame must equal the handheld view's image pixel for pixel.
    EXPECT_EQ(play->frame(), view);

    // A screenshot is that frame.
    const QString shot = mDir.filePath("shot.png");
    ASSERT_TRUE(play->SaveScreenshot(shot));
    EXPECT_EQ(QImage(shot).convertToFormat(QImage::Format_RGB32), view);
}

TEST_F(PlayTest, OneWindowPlaysTheBookAsItIsNowAndWritesNothing)
{
    WriteBook(StoryBook());
    OpenBook(QStringLiteral("Story"));
    // An unsaved edit is played; the book itself is not touched by the build.
    HoterEntry item = *document().item(0, 0);
    item.Text = QString(80, QLatin1Char('w')); // the build shortens it, in its own copy
    document().editItem(0, 0, item);
    // The book and the file list are taken after the edit, so playing is compared against the
    // edited, unsaved state.
    const Book before = book();
    const QStringList files = LibraryFiles();

    frmPlay *first = actions().Play(0);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(WaitUntilShown(*first));
    first->RunFrames(10);
    frmPlay *second = actions().Play();
    EXPECT_EQ(second, first);
    EXPECT_EQ(main().findChildren<frmPlay *>().size(), 1);
    // Asking again restarts the same window: after the 10 frames run above, its frame count must
    // be back to at most 2.
    EXPECT_LE(second->framesShown(), 2u); // started again

    EXPECT_EQ(book(), before);
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(LibraryFiles(), files);

    second->close();
    // Deferred deletions are flushed, since the test expects the closed window to be deleted and
    // playWindow() to return null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(actions().playWindow(), nullptr);
    EXPECT_EQ(book(), before);
}

TEST_F(PlayTest, ABookThatCannotBeBuiltSaysSoAndOpensNothing)
{
    Book story = StoryBook();
    // An item at X -1 on page 1 is what makes the build fail.
    story.AppendHoter(1, -1, 0, 0, 0, 0, QStringLiteral("0,0,0"), QStringLiteral("off"));
    WriteBook(story);
    OpenBook(QStringLiteral("Story"));
    // Earlier dialog calls are cleared, so the single expected call must come from Play().
    mDialogs.clearCalls();
    EXPECT_EQ(actions().Play(), nullptr);
    ASSERT_EQ(mDialogs.calls().size(), 1);
    // The prompt must be exactly this text, and the detail must not be empty.
    EXPECT_EQ(mDialogs.calls()[0].prompt, QStringLiteral("制作不成功"));
    EXPECT_FALSE(mDialogs.calls()[0].detail.isEmpty());
    EXPECT_EQ(actions().playWindow(), nullptr);
    EXPECT_TRUE(main().findChildren<frmPlay *>().isEmpty());
}

// "Music on the handheld" is played as MakeROM would build it, and playing writes nothing into
// the library (the tunes are rendered in memory, not kept in its cache).
TEST_F(PlayTest, MusicOnTheHandheldIsHeardInPlayAndNothingIsWritten)
{
    SeedDemo();
    OpenBook(QStringLiteral("Demo"));
    const QStringList files = LibraryFiles();
    // Indexed by the bool: peaks[0] with the music off, peaks[1] with it on.
    int peaks[2] = {0, 0};
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        mContext.music.setOn(mLibrary, QStringLiteral("Demo"), on);
        frmPlay *play = actions().Play();
        ASSERT_NE(play, nullptr);
        play->setPaused(true);
        emu::MgbaHarness &handheld = play->session().handheld();
        handheld.CaptureAudio(true);
        ASSERT_TRUE(RunUntilSettledOn(*play, 0, EngineSession::MaxBootFrames));
        // Audio from booting is thrown away, so only the 60 frames on page 0 are measured.
        handheld.TakeAudio();
        play->RunFrames(60); // page 0 plays the demo's tune
        for (int16_t sample : handheld.TakeAudio())
            peaks[on] = std::max(peaks[on], std::abs(int(sample)));
    }
    EXPECT_GT(peaks[1], 1000);
    // The peak with music off must be under a tenth of the peak with it on.
    EXPECT_LT(peaks[0] * 10, peaks[1]);
    EXPECT_EQ(LibraryFiles(), files);
    // Set back to off after the loop left it on.
    mContext.music.setOn(mLibrary, QStringLiteral("Demo"), false);
}

TEST_F(PlayTest, KeysOfTheKeyboardAreTheHandheldsKeys)
{
    WriteBook(StoryBook());
    OpenBook(QStringLiteral("Story"));
    frmPlay *play = actions().Play();
    ASSERT_NE(play, nullptr);
    play->setPaused(true);
    const struct
    {
        Qt::Key key;
        uint16_t handheld;
    } keys[] = {{Qt::Key_Left, emu::KeyLeft}, {Qt::Key_Right, emu::KeyRight},
                {Qt::Key_Up, emu::KeyUp},     {Qt::Key_Down, emu::KeyDown},
                {Qt::Key_X, emu::KeyA},       {Qt::Key_Z, emu::KeyB},
                {Qt::Key_Return, emu::KeyStart}, {Qt::Key_A, emu::KeyL},
                {Qt::Key_S, emu::KeyR}};
    for (const auto &k : keys) {
        QTest::keyPress(play, k.key);
        // Each keyboard key must hold exactly its one handheld key, and releasing it must clear
        // all keys.
        EXPECT_EQ(play->heldKeys(), k.handheld) << k.key;
        QTest::keyRelease(play, k.key);
        EXPECT_EQ(play->heldKeys(), 0) << k.key;
    }
    // Zoom 1x to 4x.
    for (int zoom = 1; zoom <= 4; ++zoom) {
        play->setZoom(zoom);
        EXPECT_EQ(play->zoom(), zoom);
    }
}

} // namespace
} // namespace lw
