// Crash recovery end to end: an editor killed with SIGKILL after edits leaves a recovery copy;
// the next start offers it, and restoring gives the edits back as unsaved changes.
#include "editorfixture.h"

#include "model/bookfile.h"
#include "model/document/recovery.h"

#include <QFile>
#include <QProcess>
#include <QTest>

namespace lw {
namespace {

TEST_F(EditorTest, EditsSurviveAKillAndComeBackAtTheNextStart)
{
    WriteBook(StoryBook());
    const QString bookFile = mLibrary.BookFilePath(QStringLiteral("Story"));
    QFile original(bookFile);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray fileBefore = original.readAll();
    original.close();

    QProcess victim;
    victim.start(QStringLiteral(LEAFWORK_RECOVERY_VICTIM), {mDir.path(), QStringLiteral("Story")});
    ASSERT_TRUE(victim.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&victim] { return victim.readAllStandardOutput().contains("edited")
                                                   || victim.state() == QProcess::NotRunning; },
                                10000));
    const QString copy = RecoveryKeeper::FilePath(mLibrary, QStringLiteral("Story"));
    EXPECT_TRUE(QTest::qWaitFor([&copy] { return QFile::exists(copy); },
                                RecoveryKeeper::DelayMs * 5));
    victim.kill(); // SIGKILL: no clean-up runs
    ASSERT_TRUE(victim.waitForFinished());
    EXPECT_EQ(victim.exitStatus(), QProcess::CrashExit);

    // The next start: the copy is offered before anything else.
    mMain.reset();
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(Dialogs::Answer::Restore);
    EditorContext context(mLibrary, dialogs, MidiSynth::Output::Buffer);
    frmMain again(context);
    again.Load();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].buttons, Dialogs::Buttons::RestoreDiscardLater);
    EXPECT_TRUE(dialogs.calls()[0].prompt.contains(QStringLiteral("Story")));
    const Book &restored = context.document.book();
    EXPECT_EQ(restored.BookName, QStringLiteral("Story"));
    EXPECT_EQ(restored.Pages[0].MidiId, 42);
    EXPECT_EQ(restored.Pages[0].Hoters.size(), 3);
    EXPECT_TRUE(context.document.isModified());
    QFile after(bookFile);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), fileBefore);

    // Saved, the copy is gone and nothing is offered at the start after.
    again.bookList()->cmdBookList_Click(2);
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(RecoveryKeeper::PendingBooks(mLibrary).isEmpty());
}

} // namespace
} // namespace lw
