// The editor's help beside the windows' own controls: tooltips, the book commands' shortcuts,
// the About box, "Collect pictures" and "Music on the handheld".
#include "editorfixture.h"

#include "engine/common/musiclayout.h"
#include "media/midifile.h"
#include "model/librarylocation.h"
#include "platform/version.h"
#include "ui/aboutbox.h"
#include "ui/handheldmusic.h"
#include "ui/tooltiptexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <QtEndian>

namespace lw {
namespace {

using Kind = ScriptedDialogs::Kind;

// Reads the whole file, or gives an empty array when it cannot be opened, so a missing file and an
// empty one look the same here.
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Looks only at the actions added to this widget itself, not at its children's, and matches by
// object name; gives null when none matches.
QAction *ActionNamed(QWidget *widget, const char *name)
{
    for (QAction *action : widget->actions()) {
        if (action->objectName() == QLatin1StringView(name))
            return action;
    }
    return nullptr;
}

class EditorHelpTest : public EditorTest
{
protected:
    // The main window, the page preview and the book list, in that order; the tests run their
    // checks once in each.
    QList<QWidget *> Windows() { return {&main(), &preview(), &bookList()}; }
};

TEST_F(EditorHelpTest, EveryButtonAndListSaysWhatItDoesAndItsShortcut)
{
    for (QWidget *window : Windows()) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        QList<QWidget *> controls;
        // findChildren searches the whole subtree, so the main window's search also finds the
        // controls of the preview and the book list, which are its children.
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
            controls.append(button);
        for (QAbstractItemView *list : window->findChildren<QAbstractItemView *>()) {
            if (!qobject_cast<QHeaderView *>(list)) // a list's own header
                controls.append(list);
        }
        for (QWidget *control : controls) {
            if (control->window() != window) // another window the editor owns
                continue;
            // The class and object name are printed so a failure names the control that lacks a
            // tooltip.
            EXPECT_FALSE(control->toolTip().isEmpty()) << control->metaObject()->className() << " " << control->objectName().toStdString();
        }
    }
    EXPECT_FALSE(preview().toolTip().isEmpty());

    // Each entry on its control, the shortcut named.
    const QMap<QString, QWidget *> byWindow{
        {"frmMain", &main()}, {"frmBookList", &bookList()}, {"frmPage", &preview()}};
    // Each ToolTips entry names its window, its control, the start of the tooltip text and,
    // optionally, a shortcut that the text must also contain.
    for (const ToolTipEntry &entry : ToolTips) {
        QWidget *window = byWindow.value(QString::fromUtf8(entry.window));
        ASSERT_NE(window, nullptr) << entry.window;
        const QString name = QString::fromUtf8(entry.control);
        // An entry whose control name equals its window name stands for the window itself, such as
        // the preview's own tooltip.
        QWidget *control = name == QLatin1StringView(entry.window)
                               ? window : window->findChild<QWidget *>(name);
        ASSERT_NE(control, nullptr) << entry.control;
        EXPECT_TRUE(control->toolTip().startsWith(QString::fromUtf8(entry.text))) << entry.control;
        if (entry.shortcut) {
            EXPECT_TRUE(control->toolTip().contains(QLatin1StringView(entry.shortcut)))
                << entry.control;
        }
    }
    // The book list names the library in use.
    EXPECT_TRUE(bookList().lstBook->toolTip().contains(
        LibraryInUseText(LocateLibrary(mLibrary.rootFolder()))));
    // The book list's tooltip must give the library's root folder as well as the text that names
    // the library in use.
    EXPECT_TRUE(bookList().lstBook->toolTip().contains(mLibrary.rootFolder()));
}

TEST_F(EditorHelpTest, ShortcutsRunTheBookCommandsFromEveryWindow)
{
    for (QWidget *window : Windows()) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        // The book is written again for each window, so every pass starts from the saved file and
        // not from the previous window's edits.
        WriteBook(StoryBook());
        // The image is deleted first, so the existence check after Ctrl+B shows that this window's
        // shortcut built it.
        QFile::remove(mLibrary.CartridgeFilePath(QStringLiteral("Story")));
        OpenBook("Story");
        // Calls are cleared so that indices 0 and 1 below count only this window's dialogs.
        mDialogs.clearCalls();
        window->activateWindow();
        // A key click reaches a window's shortcuts only when that window is active, so the test
        // waits for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));

        // Ctrl+S saves.
        main().cmdHoter_Click(0);
        ASSERT_TRUE(document().isModified());
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(document().isModified());
        EXPECT_EQ(FileBytes(mLibrary.BookFilePath(QStringLiteral("Story"))).size() > 0, true);

        // Ctrl+B builds.
        QTest::keyClick(window, Qt::Key_B, Qt::ControlModifier);
        // One dialog, the build's own report, and no save question: building does not ask about
        // the unsaved state.
        ASSERT_EQ(mDialogs.calls().size(), 1);
        EXPECT_EQ(mDialogs.calls()[0].prompt, QStringLiteral("制作成功"));
        EXPECT_TRUE(QFile::exists(mLibrary.CartridgeFilePath(QStringLiteral("Story"))));

        // Ctrl+N asks for a name and makes the book.
        const QString name = QStringLiteral("New from ") + window->windowTitle();
        // The answer is queued before the key is pressed, because the input box reads it while the
        // shortcut runs.
        mDialogs.AnswerInput(name);
        QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
        ASSERT_EQ(mDialogs.calls().size(), 2);
        EXPECT_EQ(mDialogs.calls()[1].kind, Kind::Input);
        EXPECT_TRUE(QFile::exists(mLibrary.BookFilePath(name)));
    }
}

TEST_F(EditorHelpTest, F1AndTheContextMenuShowTheAboutBoxWithVersionAndLibrary)
{
    preview().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview()));
    QTest::keyClick(&preview(), Qt::Key_F1);
    // F1 is pressed in the preview, yet the box is found among the main window's children.
    auto *box = main().findChild<AboutBox *>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->text().contains(ProgramVersion()));
    EXPECT_TRUE(box->text().contains(mLibrary.rootFolder()));
    box->close();

    QAction *about = ActionNamed(bookList().lstBook, "actAbout");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(bookList().lstBook->contextMenuPolicy(), Qt::ActionsContextMenu);
    about->trigger();
    EXPECT_TRUE(box->isVisible());
    // The context menu's About shows the box that F1 made; it does not create a second one.
    EXPECT_EQ(main().findChildren<AboutBox *>().size(), 1);
}

TEST_F(EditorHelpTest, CollectPicturesIsOneUndoStepAndReportsMissingPictures)
{
    Book story = StoryBook();
    // Page 2 points at a picture that was never written, so the collection must report it.
    story.SetPagePicture(1, mDir.filePath(QStringLiteral("gone.png")));
    WriteBook(story);
    OpenBook("Story");
    const Book before = book();
    // The stack size is read before collecting, so the check below can show that two moved
    // pictures add exactly one step.
    const int steps = document().undoStack()->count();
    QAction *collect = ActionNamed(main().ltvPage, "actCollectPictures");
    ASSERT_NE(collect, nullptr);
    collect->trigger();

    // Collected pictures go to Pictures/<book name> under the library root.
    const QString folder = QDir(mLibrary.rootFolder()).filePath(QStringLiteral("Pictures/Story"));
    EXPECT_EQ(document().undoStack()->count(), steps + 1);
    for (int page : {0, 2}) {
        EXPECT_TRUE(book().Pages[page].ImagePath.startsWith(folder))
            << book().Pages[page].ImagePath.toStdString();
        EXPECT_TRUE(QFile::exists(book().Pages[page].ImagePath));
    }
    // The missing picture is named, and its page keeps its path.
    EXPECT_EQ(book().Pages[1].ImagePath, before.Pages[1].ImagePath);
    ASSERT_EQ(mDialogs.calls().size(), 1);
    EXPECT_EQ(mDialogs.calls()[0].kind, Kind::Message);
    EXPECT_TRUE(mDialogs.calls()[0].detail.contains(QStringLiteral("gone.png")));
    // The last column of a page row is its picture path, so the page list shows the new location.
    EXPECT_EQ(Row(main().ltvPage, 0).last(), book().Pages[0].ImagePath); // the list follows

    document().undoStack()->undo();
    // One undo brings back every page's old path at once.
    EXPECT_EQ(book(), before);
    document().undoStack()->redo();
    EXPECT_TRUE(book().Pages[0].ImagePath.startsWith(folder));

    // Nothing more to collect: no further step.
    mDialogs.clearCalls();
    QFile::remove(before.Pages[1].ImagePath);
    // Setting page 2 to the collected picture of page 1 is itself an undo step, which is why the
    // count is read after it.
    document().setPagePicture(1, book().Pages[0].ImagePath);
    const int after = document().undoStack()->count();
    collect->trigger();
    EXPECT_EQ(document().undoStack()->count(), after);
    // With every picture already in the folder, there is no step and no message either.
    EXPECT_TRUE(mDialogs.calls().isEmpty());
}

TEST(HandheldMusicChoice, IsRememberedPerBookAndLibraryAndOffByDefault)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("editor.ini"));
    const Library one(dir.filePath(QStringLiteral("one")));
    const Library two(dir.filePath(QStringLiteral("two")));
    {
        HandheldMusicChoice choice(ini);
        EXPECT_FALSE(choice.isOn(one, QStringLiteral("Story")));
        choice.setOn(one, QStringLiteral("Story"), true);
        // A name with a slash is stored as its own entry; the check below shows that "a" is not
        // turned on by it.
        choice.setOn(one, QStringLiteral("a/b"), true);
    }
    HandheldMusicChoice again(ini);
    EXPECT_TRUE(again.isOn(one, QStringLiteral("Story")));
    EXPECT_TRUE(again.isOn(one, QStringLiteral("a/b")));
    EXPECT_FALSE(again.isOn(one, QStringLiteral("a")));
    EXPECT_FALSE(again.isOn(one, QStringLiteral("Other")));
    // The same book name in another library is a separate choice.
    EXPECT_FALSE(again.isOn(two, QStringLiteral("Story")));
    again.setOn(one, QStringLiteral("Story"), false);
    // A fresh object reads the value as off, so setting it off is stored as well.
    EXPECT_FALSE(HandheldMusicChoice(ini).isOn(one, QStringLiteral("Story")));
}

TEST_F(EditorHelpTest, MusicOnTheHandheldFollowsTheBookAndAddsTheMusicToTheImage)
{
    // Every page plays MIDI007.mid: a short tune.
    Book story = StoryBook();
    for (int page = 0; page < story.Pages.size(); ++page)
        story.SetMidiId(page, 7);
    WriteBook(story);
    Book other = story;
    other.BookName = QStringLiteral("Other");
    // A copy under another name has the same pages and music, so only the per-book choice can tell
    // the two apart.
    WriteBook(other);
    QList<MidiNote> notes;
    for (int i = 0; i < 3; ++i)
        notes.append(MidiNote{60 + i * 4, i * 480, 440, 100});
    QFile midi(QDir(mLibrary.midiFolder()).filePath(QStringLiteral("MIDI007.mid")));
    ASSERT_TRUE(midi.open(QIODevice::WriteOnly));
    midi.write(MakeMidiFile(notes, 0, 480, 500000));
    midi.close();

    QAction *music = ActionNamed(bookList().lstBook, "actHandheldMusic");
    ASSERT_NE(music, nullptr);
    // The action needs an open book and stays disabled until one is opened.
    EXPECT_FALSE(music->isEnabled()); // no book open
    // Button 3 of the book list is MakeROM.
    QAbstractButton *makeRom = bookList().cmdBookList->button(3);
    const QString image = mLibrary.CartridgeFilePath(QStringLiteral("Story"));

    OpenBook("Story");
    EXPECT_TRUE(music->isEnabled());
    EXPECT_FALSE(music->isChecked());
    // First a build without music, kept as the reference image.
    bookList().cmdBookList_Click(3);
    const QByteArray plain = FileBytes(image);
    ASSERT_FALSE(plain.isEmpty());
    const QString offTip = makeRom->toolTip();

    music->trigger();
    EXPECT_TRUE(music->isChecked());
    // Turning music on changes the MakeROM tooltip, which then names the option and the build
    // shortcut.
    EXPECT_NE(makeRom->toolTip(), offTip);
    EXPECT_TRUE(makeRom->toolTip().contains(QStringLiteral("Music on the handheld")));
    EXPECT_TRUE(makeRom->toolTip().contains(QStringLiteral("Ctrl+B")));
    bookList().cmdBookList_Click(3);
    const QByteArray withMusic = FileBytes(image);
    // Two dialogs, one for each build; the second is the success prompt.
    ASSERT_EQ(mDialogs.calls().size(), 2);
    EXPECT_EQ(mDialogs.calls()[1].prompt, QStringLiteral("制作成功"));
    // Everything of the plain image stays; the music area follows at a 4-byte boundary.
    ASSERT_GT(withMusic.size(), plain.size());
    // The image with music starts with every byte of the plain image.
    EXPECT_EQ(withMusic.first(plain.size()), plain);
    // Rounds the plain size up to a multiple of 4: a size of 1001 gives 1004, and 1000 stays 1000.
    const qsizetype area = (plain.size() + 3) / 4 * 4;
    EXPECT_EQ(qFromLittleEndian<uint32_t>(withMusic.constData() + area), music::Magic);
    // More than one frame of samples follows the area's start, so the tune was rendered rather
    // than left empty.
    EXPECT_GT(withMusic.size() - area, qsizetype(music::SamplesPerFrame)); // a tune, not silence

    // Another book keeps its own choice; coming back finds this one's again.
    OpenBook("Other");
    // Opening the other book shows that book's stored choice, off.
    EXPECT_FALSE(music->isChecked());
    OpenBook("Story");
    EXPECT_TRUE(music->isChecked());
    // The checked action and the stored choice agree for the reopened book.
    EXPECT_TRUE(mContext.music.isOn(mLibrary, QStringLiteral("Story")));

    // Off again: byte for byte the image of before.
    music->trigger();
    EXPECT_FALSE(mContext.music.isOn(mLibrary, QStringLiteral("Story")));
    bookList().cmdBookList_Click(3);
    // With music off again, the build gives the plain image byte for byte, so the music area
    // leaves no trace.
    EXPECT_EQ(FileBytes(image), plain);
    EXPECT_EQ(makeRom->toolTip(), offTip);
}

} // namespace
} // namespace lw
