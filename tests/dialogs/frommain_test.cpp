// The two dialogs opened from the main window's item commands, filled and closed while the
// command waits on them, as the author works.
#include "editorfixture.h"

#include "ui/frmhoter.h"
#include "ui/frmtextinsert.h"
#include "ui/textlayoutlines.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace lw {
namespace {

// Fixture that drives the main window's item commands through their modal dialogs and reads back
// pixels of the preview.
class DialogsFromMain : public EditorTest
{
protected:
    // Runs item command index; once its dialog is up, fill() works on it.
    template<typename Dialog>
    bool RunItemCommand(int index, const std::function<void(Dialog &)> &fill)
    {
        bool opened = false;
        // The zero-delay timer fires from the event loop the command's dialog runs, so the lambda
        // sees the dialog while cmdHoter_Click still waits on it.
        QTimer::singleShot(0, &main(), [&] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            // A modal widget of another type, or one not parented to the main window, leaves
            // opened false; fill is then skipped unless the cast found a dialog.
            opened = dialog && dialog->parentWidget() == &main();
            if (dialog)
                fill(*dialog);
            // This runs after fill, so a dialog kept open by validation is closed here only after
            // fill has read its state.
            if (QWidget *still = QApplication::activeModalWidget())
                still->close(); // a dialog that stays up must not hang the test
        });
        main().cmdHoter_Click(index);
        return opened;
    }

    // ASSERT_NE in a void helper returns from the helper and fails the test, with the missing
    // object name in the message.
    static void Set(QWidget &dialog, const char *box, const QString &text)
    {
        auto *edit = dialog.findChild<QLineEdit *>(QLatin1String(box));
        ASSERT_NE(edit, nullptr) << box;
        edit->setText(text);
    }
    // click() runs the button's handler at once, so the dialog has accepted or rejected before
    // Press returns.
    static void Press(QWidget &dialog, const char *button)
    {
        auto *b = dialog.findChild<QPushButton *>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }

    // Pixels of the preview inside rect where something is printed over the plain picture.
    int Printed(const QRect &rect, QColor picture)
    {
        // Bounds are inclusive: QRect(20, 50, 60, 20) covers x 20 to 79 and y 50 to 69, 1200
        // pixels. Points outside the drawing are skipped by valid().
        const QImage &drawing = preview().drawing();
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                count += drawing.valid(x, y) && drawing.pixelColor(x, y) != picture;
        return count;
    }
};

TEST_F(DialogsFromMain, EditWritesTheSelectedItemAndRedraws)
{
    WriteBook(StoryBook());
    OpenBook("Story");
    ClickRow(main().ltvHoter, 1); // "Hi" at (100, 100), text only
    const HoterEntry before = book().Pages[0].Hoters[1];
    // The target area starts with no printed pixels, so any later count above zero comes from the
    // moved item.
    ASSERT_EQ(Printed(QRect(20, 50, 60, 20), Qt::red), 0);

    const bool opened = RunItemCommand<frmHoter>(1, [](frmHoter &dialog) {
        Set(dialog, "txtX", "20.5");   // 20
        Set(dialog, "txtY", "49.5");   // 50
        // Width "0" and height " 0 " with spaces are both accepted. The expected entry keeps the
        // item's earlier size, which its row shows as 0.
        Set(dialog, "txtWidth", "0");
        Set(dialog, "txtHeight", " 0 ");
        Set(dialog, "txtText", "Hello");
        Press(dialog, "cmdOK");
    });
    ASSERT_TRUE(opened);

    const HoterEntry &item = book().Pages[0].Hoters[1];
    EXPECT_EQ(item, (HoterEntry{20, 50, before.Width, before.Height, before.NextPageID,
                                before.Color, QStringLiteral("Hello")}));
    // The edit touches only the selected item; item 0 on the same page still equals the freshly
    // built book.
    EXPECT_EQ(book().Pages[0].Hoters[0], StoryBook().Pages[0].Hoters[0]);
    EXPECT_EQ(Row(main().ltvHoter, 1),
              QStringList({"0", "20", "50", "0", "0", "0,0,0", "Hello"}));
    EXPECT_GT(Printed(QRect(20, 50, 60, 20), Qt::red), 0); // the preview shows it moved
}

TEST_F(DialogsFromMain, BackFromEitherDialogChangesNothing)
{
    WriteBook(StoryBook());
    OpenBook("Story");
    ClickRow(main().ltvHoter, 1);
    const Book before = book();

    // Command 1 opens frmHoter and command 3 opens frmTextInsert. Each is changed first so that
    // cancelling has something to discard.
    EXPECT_TRUE(RunItemCommand<frmHoter>(1, [](frmHoter &dialog) {
        Set(dialog, "txtX", "77");
        Set(dialog, "txtText", "changed");
        Press(dialog, "cmdCancel");
    }));
    EXPECT_TRUE(RunItemCommand<frmTextInsert>(3, [](frmTextInsert &dialog) {
        dialog.findChild<QPlainTextEdit *>("txtInsert")->setPlainText("a\nb");
        Press(dialog, "cmdCancel");
    }));
    EXPECT_EQ(book(), before);
}

TEST_F(DialogsFromMain, TxtBlockLaysOutOnTheSelectedPageSize)
{
    Book story = StoryBook();
    // Adds a fourth page, index 3, with a 200 x 160 white picture.
    story.AddPage(Picture("wide.png", 200, 160, Qt::white));
    WriteBook(story);
    OpenBook("Story");
    ClickRow(main().ltvPage, 3); // 200 x 160, no items
    ASSERT_EQ(Row(main().ltvPage, 3)[2], "200");
    ASSERT_EQ(Printed(QRect(5, 30, 180, 12), Qt::white), 0);

    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines << QStringLiteral("L%1").arg(i);
    lines[1].clear(); // a blank line keeps its place
    lines[0] = QString(20, QChar(0x7426)); // "琪" x 20 wraps after 15 on a 190-pixel area
    // Counted inside the lambda, because the box is gone once the dialog closes.
    int lineCount = 0;
    const bool opened = RunItemCommand<frmTextInsert>(3, [&](frmTextInsert &dialog) {
        auto *box = dialog.findChild<QPlainTextEdit *>("txtInsert");
        box->setPlainText(lines.join('\n'));
        dialog.findChild<QCheckBox *>("chkLink")->setChecked(true);
        Set(dialog, "txtLink", "2");
        // 12 paragraphs plus one wrap of the long first line give 13 display lines.
        lineCount = LineCount(*box);
        Press(dialog, "cmdSure");
    });
    ASSERT_TRUE(opened);
    EXPECT_EQ(lineCount, 13);

    // Display lines 0 to 9 fit 160 - 30 - 5 = 125 pixels at 13 apart; line 1 is blank.
    const QList<HoterEntry> &items = book().Pages[3].Hoters;
    ASSERT_EQ(items.size(), 9);
    EXPECT_EQ(book().Pages[3].HoterCount, 9);
    EXPECT_EQ(items[0].Text, QString(15, QChar(0x7426)));
    EXPECT_EQ(items[1].Text, QString(5, QChar(0x7426)));
    EXPECT_EQ(items[1].Y, 43);
    EXPECT_EQ(items[2].Text, "L2");
    EXPECT_EQ(items[2].Y, 69);
    EXPECT_EQ(items[8].Text, "L8");
    EXPECT_EQ(items[8].Y, 147);
    for (const HoterEntry &item : items) {
        // Every item gets the left margin 5 and the link 2 set through chkLink and txtLink.
        EXPECT_EQ(item.X, 5);
        EXPECT_EQ(item.NextPageID, 2);
        EXPECT_GT(item.Width, 0);
        EXPECT_GT(item.Height, 0);
    }
    EXPECT_EQ(main().ltvHoter->topLevelItemCount(), 9);
    EXPECT_GT(Printed(QRect(5, 30, 180, 12), Qt::white), 0); // the preview shows the new items
    // No message was raised through the scripted dialogs on valid input.
    EXPECT_TRUE(mDialogs.calls().isEmpty());
}

TEST_F(DialogsFromMain, TxtBlockRefusesAMarginThatIsNoNumber)
{
    WriteBook(StoryBook());
    OpenBook("Story");
    const Book before = book();
    bool stayedOpen = false;
    RunItemCommand<frmTextInsert>(3, [&](frmTextInsert &dialog) {
        dialog.findChild<QPlainTextEdit *>("txtInsert")->setPlainText("a");
        Set(dialog, "txtTop", "ten");
        Press(dialog, "cmdSure");
        // Visibility is read inside the lambda, before RunItemCommand closes the dialog.
        stayedOpen = dialog.isVisible();
    });
    EXPECT_TRUE(stayedOpen);
    // The rejected margin produces exactly one message through mDialogs and no book change.
    ASSERT_EQ(mDialogs.calls().size(), 1);
    EXPECT_EQ(mDialogs.calls()[0].kind, ScriptedDialogs::Kind::Message);
    EXPECT_EQ(book(), before);
}

} // namespace
} // namespace lw
