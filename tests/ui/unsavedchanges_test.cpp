// Unsaved changes are never dropped without a question, undo and redo work from every window.
#include "editorfixture.h"

#include "model/bookfile.h"
#include "model/document/recovery.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace lw {
namespace {

using Answer = Dialogs::Answer;
using Kind = ScriptedDialogs::Kind;

// Each way of leaving or replacing the open book that the parameterised test drives. Window gives
// a window for the three Close values and the book list for every other value.
enum class Action { CloseMain, ClosePreview, CloseBookList, ClickOtherBook, ClickSameBook, New, Del };

// One action paired with one answer to the save question. name becomes the test's name suffix and
// is filled in by AllCases after the cases are built.
struct UnsavedCase
{
    const char *name;
    Action action;
    Answer answer;
};

class UnsavedChanges : public EditorTest, public ::testing::WithParamInterface<UnsavedCase>
{
protected:
    // CloseMain gives the main window and ClosePreview the preview. Every other action gives the
    // book list, since CloseBookList closes it and the clicks and the New and Del buttons are on
    // it.
    QWidget *Window(Action action)
    {
        switch (action) {
        case Action::CloseMain:
            return &main();
        case Action::ClosePreview:
            return &preview();
        default:
            return &bookList();
        }
    }

    // Runs the action; true when it went on past the question.
    bool Run(Action action)
    {
        // Each branch measures "went on" its own way. close() returns false when the close event
        // was ignored. Clicking Other counts when Other is the open book afterwards. Clicking
        // Story counts only when Story was read again from its file, so it is unmodified and its
        // undo stack is empty.
        switch (action) {
        case Action::CloseMain:
        case Action::ClosePreview:
        case Action::CloseBookList:
            return Window(action)->close();
        case Action::ClickOtherBook:
            OpenBook("Other");
            return book().BookName == QStringLiteral("Other");
        case Action::ClickSameBook:
            OpenBook("Story"); // read again from its file
            return !document().isModified() && document().undoStack()->count() == 0;
        case Action::New:
        case Action::Del:
            // Index 0 of the button array is New and index 1 is Del. The question counts as the
            // first call, so a cancel stops at one call.
            bookList().cmdBookList_Click(action == Action::New ? 0 : 1);
            // Going on, New asks for the name and Del for the confirmation (both cancelled).
            return mDialogs.calls().size() == 2;
        }
        // Reached only for a value outside the enum; every listed action returns inside the
        // switch.
        return false;
    }
};

TEST_P(UnsavedChanges, AreSavedDroppedOrKeptAsTheAuthorAnswers)
{
    const UnsavedCase &c = GetParam();
    // The Discard and Cancel checks expect 3 pages on disk, so StoryBook has 3 pages. Adding one
    // below makes 4, which tells a saved file from an untouched one.
    WriteBook(StoryBook());
    Book other;
    other.BookName = QStringLiteral("Other");
    WriteBook(other);
    OpenBook("Story");
    // Scripts the file dialog so that cmdPage_Click(0) gets a 20×20 picture and adds a page,
    // instead of being cancelled.
    mDialogs.AnswerOpen(Picture("added.png", 20, 20));
    main().cmdPage_Click(0);
    ASSERT_EQ(book().PageCount, 4);
    ASSERT_TRUE(document().isModified());

    // Clears the file dialog's call, so calls()[0] below is the first dialog the action raised.
    mDialogs.clearCalls();
    mDialogs.AnswerMessage(c.answer);
    const bool wentOn = Run(c.action);

    // At least one call rather than exactly one, because New and Del make a second call when they
    // go on.
    ASSERT_GE(mDialogs.calls().size(), 1);
    EXPECT_EQ(mDialogs.calls()[0].kind, Kind::Message);
    EXPECT_EQ(mDialogs.calls()[0].buttons, Dialogs::Buttons::SaveDiscardCancel);
    EXPECT_EQ(mDialogs.calls()[0].prompt, QStringLiteral("电子书《Story》有未保存的修改，要保存吗？"));

    Book onDisk;
    // Reads the book back from its file: 4 pages means the answer saved it, 3 means the file was
    // left as written.
    LoadBook(onDisk, mLibrary.BookFilePath(QStringLiteral("Story")));
    switch (c.answer) {
    case Answer::Save:
        EXPECT_TRUE(wentOn);
        EXPECT_EQ(onDisk.PageCount, 4);
        break;
    case Answer::Discard:
        EXPECT_TRUE(wentOn);
        EXPECT_EQ(onDisk.PageCount, 3);
        break;
    default: // cancel: nothing happens, the book stays open with its changes
        EXPECT_FALSE(wentOn);
        EXPECT_EQ(onDisk.PageCount, 3);
        EXPECT_EQ(book().BookName, QStringLiteral("Story"));
        EXPECT_EQ(book().PageCount, 4);
        EXPECT_TRUE(document().isModified());
        EXPECT_EQ(main().ltvPage->topLevelItemCount(), 4);
        // Only the book click moves the highlight. On cancel it must go back to Story, although
        // the click had selected Other.
        if (c.action == Action::ClickOtherBook) {
            ASSERT_EQ(bookList().lstBook->selectedItems().size(), 1);
            EXPECT_EQ(bookList().lstBook->selectedItems()[0]->text(), QStringLiteral("Story"));
        }
        break;
    }
}

// 7 actions × 3 answers give 21 cases, each named as the action followed by the answer, for
// example "ClickOtherBookCancel".
std::vector<UnsavedCase> AllCases()
{
    const std::pair<const char *, Action> actions[] = {
        {"CloseMain", Action::CloseMain},         {"ClosePreview", Action::ClosePreview},
        {"CloseBookList", Action::CloseBookList}, {"ClickOtherBook", Action::ClickOtherBook},
        {"ClickSameBook", Action::ClickSameBook}, {"New", Action::New},
        {"Del", Action::Del}};
    const std::pair<const char *, Answer> answers[] = {
        {"Save", Answer::Save}, {"Discard", Answer::Discard}, {"Cancel", Answer::Cancel}};
    // Static, so the c_str() pointers kept in the cases outlive this function while gtest reads
    // them through the name lambda.
    static std::vector<std::string> names;
    std::vector<UnsavedCase> cases;
    for (const auto &[actionName, action] : actions) {
        for (const auto &[answerName, answer] : answers) {
            names.push_back(std::string(actionName) + answerName);
            cases.push_back(UnsavedCase{nullptr, action, answer});
        }
    }
    // The pointers are taken only after all the names are pushed. A reallocation during push_back
    // would move the strings and leave earlier pointers dangling.
    for (size_t i = 0; i < cases.size(); ++i)
        cases[i].name = names[i].c_str();
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, UnsavedChanges, ::testing::ValuesIn(AllCases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(EditorTest, NothingIsAskedWithoutUnsavedChanges)
{
    WriteBook(StoryBook());
    OpenBook("Story");
    main().cmdPage_Click(0); // the file dialog cancelled: nothing changed
    mDialogs.clearCalls();
    OpenBook("Story");
    EXPECT_TRUE(mDialogs.calls().isEmpty());
    // close() returns true because the close event was accepted without a question.
    EXPECT_TRUE(bookList().close());
    EXPECT_TRUE(mDialogs.calls().isEmpty());
}

TEST_F(EditorTest, SaveButtonShowsUnsavedChanges)
{
    WriteBook(StoryBook());
    OpenBook("Story");
    // Button 2 of the array is Save.
    QAbstractButton *save = bookList().cmdBookList->button(2);
    EXPECT_FALSE(save->font().bold());
    // Adds a blank item to page 1, which marks the document modified.
    main().cmdHoter_Click(0);
    EXPECT_TRUE(save->font().bold());
    // The tooltip says what the button does, and while there is something to save, that too.
    const QString unsaved = QStringLiteral("有未保存的修改");
    EXPECT_TRUE(save->toolTip().contains(unsaved));
    EXPECT_TRUE(save->toolTip().contains(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(save->text(), QStringLiteral("Save")); // the caption stays
    // Saving clears the modified state, so the bold text and the note go while the shortcut stays
    // in the tooltip.
    bookList().cmdBookList_Click(2);
    EXPECT_FALSE(save->font().bold());
    EXPECT_FALSE(save->toolTip().contains(unsaved));
    EXPECT_TRUE(save->toolTip().contains(QStringLiteral("Ctrl+S")));
}

// Ctrl+Z and Ctrl+Shift+Z / Ctrl+Y in each of the three windows; the lists, the selection and
// the preview follow as after the command itself.
TEST_F(EditorTest, UndoAndRedoFromEveryWindow)
{
    WriteBook(StoryBook());
    OpenBook("Story");
    const Book original = book();
    // Each round deletes an item and then undoes and redoes it from one window. It ends by undoing
    // once more, so every round starts from the original book.
    for (QWidget *window : {static_cast<QWidget *>(&main()), static_cast<QWidget *>(&preview()),
                            static_cast<QWidget *>(&bookList())}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        // Page 1 and its item row 1 are selected so that the Del button removes that item. The
        // page selection then moves to row 2, so the undo has to bring the selection back to the
        // page it changed.
        ClickRow(main().ltvPage, 0);
        ClickRow(main().ltvHoter, 1);
        main().cmdHoter_Click(2); // "Del " of "Hi"
        ASSERT_EQ(book().Pages[0].Hoters.size(), 1);
        ClickRow(main().ltvPage, 2);

        window->activateWindow();
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(book(), original);
        EXPECT_EQ(SelectedRow(main().ltvPage), 0); // the page the command changed
        EXPECT_EQ(SelectedRow(main().ltvHoter), 1);
        EXPECT_EQ(Row(main().ltvHoter, 1)[6], QStringLiteral("Hi"));
        // The preview shows page 1 again after the undo.
        EXPECT_EQ(preview().drawing().pixelColor(0, 0), QColor(Qt::red));

        // Ctrl+Shift+Z redoes. Then one undo followed by Ctrl+Y checks the second redo key, and
        // both leave one item.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(book().Pages[0].Hoters.size(), 1);
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(book().Pages[0].Hoters.size(), 1);
        EXPECT_EQ(main().ltvHoter->topLevelItemCount(), 1);
        // Undoes through the stack directly, so a failing key in this round cannot carry over into
        // the next window's round.
        document().undoStack()->undo();
        ASSERT_EQ(book(), original);
    }
}

TEST_F(EditorTest, EditKeepsTheEditedItemSelected)
{
    WriteBook(StoryBook());
    OpenBook("Story");
    ClickRow(main().ltvHoter, 1);
    // A copy of item 1 with new text, applied through the document rather than through a window.
    HoterEntry edited = book().Pages[0].Hoters[1];
    edited.Text = QStringLiteral("changed");
    document().editItem(0, 1, edited);
    EXPECT_EQ(SelectedRow(main().ltvHoter), 1);
    EXPECT_EQ(main().SelectedItem(), 1);
}

TEST_F(EditorTest, RestoringARecoveryCopyMakesTheBookModifiedAndKeepsItsFile)
{
    WriteBook(StoryBook());
    Book changed = StoryBook();
    // The recovery copy differs from the book file only in page 1's music number: 42 in the copy,
    // 255 in the file.
    changed.SetMidiId(0, 42);
    QDir().mkpath(RecoveryKeeper::Folder(mLibrary));
    ASSERT_TRUE(SaveBook(changed, RecoveryKeeper::FilePath(mLibrary, QStringLiteral("Story"))));
    // The file's bytes are kept, to show afterwards that restoring never writes the book file.
    const QByteArray file = [this] {
        QFile f(mLibrary.BookFilePath(QStringLiteral("Story")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    // "Later" opens the book from its file, unmodified, and keeps the copy, so the second opening
    // asks again.
    mDialogs.AnswerMessage(Answer::Later);
    OpenBook("Story");
    ASSERT_EQ(mDialogs.calls().size(), 1);
    EXPECT_EQ(book().Pages[0].MidiId, 255);
    EXPECT_FALSE(document().isModified());

    mDialogs.clearCalls();
    mDialogs.AnswerMessage(Answer::Restore);
    // Restore loads the copy into the document and leaves it modified, so that leaving the book
    // will ask to save it.
    OpenBook("Story");
    ASSERT_EQ(mDialogs.calls().size(), 1);
    EXPECT_EQ(mDialogs.calls()[0].buttons, Dialogs::Buttons::RestoreDiscardLater);
    EXPECT_EQ(book().Pages[0].MidiId, 42);
    EXPECT_TRUE(document().isModified());
    QFile f(mLibrary.BookFilePath(QStringLiteral("Story")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), file); // never overwritten behind the author's back
}

} // namespace
} // namespace lw
