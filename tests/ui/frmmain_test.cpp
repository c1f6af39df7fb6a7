// The main window: start-up, the page and item commands with their messages and refusals.
#include "editorfixture.h"
#include "layoutcheck.h"

#include "media/msplayerclass.h"
#include "ui/frmhoter.h"
#include "ui/frmtextinsert.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace lw {
namespace {

using Kind = ScriptedDialogs::Kind;

// The header texts of every column, in order.
QStringList Headers(const QTreeWidget *list)
{
    QStringList headers;
    for (int i = 0; i < list->columnCount(); ++i)
        headers.append(list->headerItem()->text(i));
    return headers;
}

QStringList Captions(const QButtonGroup *array)
{
    QStringList captions;
    // Reads buttons 0 to 3; each group tested here has four.
    for (int i = 0; i < 4; ++i)
        captions.append(array->button(i)->text());
    return captions;
}

// ---- start-up ----

TEST_F(EditorTest, StartUpShowsTheThreeWindowsSideBySide)
{
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Quillmere"));
    EXPECT_EQ(preview().windowTitle(), QStringLiteral("Page"));
    EXPECT_EQ(bookList().windowTitle(), QStringLiteral("BookFile"));
    EXPECT_TRUE(main().isVisible() && preview().isVisible() && bookList().isVisible());
    // The main window's starting size in pixels.
    EXPECT_EQ(main().size(), QSize(453, 316));

    // Owned by the main window, kept out of the task bar.
    EXPECT_EQ(preview().parentWidget(), &main());
    EXPECT_EQ(bookList().parentWidget(), &main());
    for (const QWidget *side : {static_cast<QWidget *>(&preview()),
                                static_cast<QWidget *>(&bookList())}) {
        // Tool windows stay out of the task bar.
        EXPECT_EQ(side->windowType(), Qt::Tool);
        // Out of the task bar, a minimised window could not be brought back.
        EXPECT_FALSE(side->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(side->windowFlags() & Qt::WindowCloseButtonHint);
    }

    const QRect outer = main().frameGeometry();
    // The preview's outer frame begins where the main window's ends, at the same top and height.
    EXPECT_EQ(preview().frameGeometry().left(), outer.left() + outer.width());
    EXPECT_EQ(preview().frameGeometry().top(), outer.top());
    EXPECT_EQ(preview().frameGeometry().height(), outer.height());
    // The book list's outer frame ends where the main window's begins.
    EXPECT_EQ(bookList().frameGeometry().left() + bookList().frameGeometry().width(), outer.left());
    EXPECT_EQ(bookList().frameGeometry().top(), outer.top());
    EXPECT_EQ(bookList().frameGeometry().height(), outer.height());
    EXPECT_EQ(preview().width(), 115);  // 1725 twips
    EXPECT_EQ(bookList().width(), 115); // 1725 twips
}

TEST_F(EditorTest, StartUpSetsColumnsButtonsAndModel)
{
    EXPECT_EQ(Headers(main().ltvPage),
              QStringList({"PageID", "MIDIID", "ImageWidth", "ImageHeight", "ImagePath"}));
    EXPECT_EQ(Headers(main().ltvHoter),
              QStringList({"NextPageID", "X", "Y", "Width", "Height", "Color", "Text"}));
    EXPECT_EQ(main().framPage->title(), QStringLiteral("IMG "));
    EXPECT_EQ(main().framHoter->title(), QStringLiteral("TEXT"));
    EXPECT_EQ(Captions(main().cmdPage), QStringList({"Add ", "Edit", "Del ", "MIDI ID"}));
    EXPECT_EQ(Captions(main().cmdHoter), QStringList({"Add ", "Edit", "Del ", "TxtBlock"}));
    EXPECT_EQ(Captions(bookList().cmdBookList), QStringList({"New ", "Del ", "Save", "MakeROM"}));
    // MIDI ID starts disabled while Add, Edit and Del are enabled.
    EXPECT_FALSE(main().cmdPage->button(3)->isEnabled());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(main().cmdPage->button(i)->isEnabled()) << i;

    // A new, empty book has font size 9, no pages and no name.
    EXPECT_EQ(book().FontSize, 9.0f);
    EXPECT_EQ(book().PageCount, 0);
    EXPECT_TRUE(book().BookName.isEmpty());
    EXPECT_EQ(main().ltvPage->topLevelItemCount(), 0);
    EXPECT_EQ(main().ltvHoter->topLevelItemCount(), 0);
    EXPECT_TRUE(preview().drawing().isNull());
    // No player exists until music is played.
    EXPECT_EQ(main().Player(), nullptr);
}

TEST_F(EditorTest, ResizeLaysOutFramesListsAndButtons)
{
    main().resize(600, 401);
    // At a width of 600 the button column starts at 505, 95 from the right edge, and each button
    // sits 20 below the last.
    EXPECT_EQ(main().framPage->geometry(), QRect(2, 2, 496, 197)); // H/2 - 4 = 196.5
    EXPECT_EQ(main().framHoter->geometry(), QRect(2, 205, 496, 197));
    EXPECT_EQ(main().ltvPage->geometry(), QRect(5, 15, 486, 177));
    EXPECT_EQ(main().ltvHoter->geometry(), QRect(5, 15, 486, 177));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(main().cmdPage->button(i)->geometry(), QRect(505, 5 + 20 * i, 90, 18)) << i;
        EXPECT_EQ(main().cmdHoter->button(i)->geometry(), QRect(505, 206 + 20 * i, 90, 18)) << i;
    }

    bookList().resize(150, 300);
    // The list takes the height left above the four 20-pixel buttons: 300 − 80 = 220.
    EXPECT_EQ(bookList().lstBook->geometry(), QRect(0, 0, 150, 220));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bookList().cmdBookList->button(i)->geometry(), QRect(0, 220 + 20 * i, 150, 20));
}

TEST_F(EditorTest, WindowsShowEveryControlWholeAtTheirStartSizes)
{
    WriteBook(StoryBook());
    OpenBook("Story");
    // The preview is not checked here; LayoutProblems gives an empty string when no control is cut
    // off.
    for (const QWidget *window : {static_cast<QWidget *>(&main()),
                                  static_cast<QWidget *>(&bookList())})
        EXPECT_EQ(LayoutProblems(*window), "") << window->windowTitle().toStdString();
}

TEST_F(EditorTest, ClosingAnyWindowEndsTheProgram)
{
    for (QWidget *window : {static_cast<QWidget *>(&main()), static_cast<QWidget *>(&preview()),
                            static_cast<QWidget *>(&bookList())}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        bool closed = false;
        // The close is queued so it runs inside the event loop that exec starts below.
        QTimer::singleShot(0, window, [window, &closed] { closed = window->close(); });
        // A guard, should the close not end the event loop.
        QTimer guard;
        guard.setSingleShot(true);
        // Exit code 1 marks a close that did not end the loop, and the check below fails on it.
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(5000);
        // Exit code 0 means the close ended the program's event loop.
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_TRUE(closed);
        // The window is shown again for the next pass and for TearDown.
        window->show();
    }
}

// ---- opening a book ----

TEST_F(EditorTest, OpeningABookFillsTheListsAndThePreview)
{
    Book story = StoryBook();
    story.SetMidiId(1, 12);
    WriteBook(story);
    OpenBook("Story");

    EXPECT_EQ(main().windowTitle(), QStringLiteral("Leafwork - Story"));
    ASSERT_EQ(main().ltvPage->topLevelItemCount(), 3);
    // A page without music shows 255, and its path is where the fixture put the picture.
    EXPECT_EQ(Row(main().ltvPage, 0),
              QStringList({"1", "255", "240", "160", mDir.filePath("red.png")}));
    EXPECT_EQ(Row(main().ltvPage, 1),
              QStringList({"2", "12", "240", "160", mDir.filePath("green.png")}));
    EXPECT_EQ(SelectedRow(main().ltvPage), 0);
    ASSERT_EQ(main().ltvHoter->topLevelItemCount(), 2);
    EXPECT_EQ(Row(main().ltvHoter, 0),
              QStringList({"3", "10", "10", "50", "20", "255,255,0", "Go"}));
    // The text-only item has no link (0), no size and black text.
    EXPECT_EQ(Row(main().ltvHoter, 1), QStringList({"0", "100", "100", "0", "0", "0,0,0", "Hi"}));
    EXPECT_EQ(SelectedRow(main().ltvHoter), 0);
    EXPECT_EQ(preview().drawing().size(), QSize(240, 160));
    // A point inside the 240 x 160 picture, coloured like page 1's red picture.
    EXPECT_EQ(preview().drawing().pixelColor(200, 150), QColor(Qt::red));
}

TEST_F(EditorTest, ColumnsFitTheirHeadersAndTheLastOneStartsInView)
{
    WriteBook(StoryBook());
    OpenBook("Story");
    for (QTreeWidget *list : {main().ltvPage, main().ltvHoter}) {
        const QHeaderView *header = list->header();
        const QFontMetrics metrics(header->font());
        const int last = list->columnCount() - 1;
        for (int column = 0; column < last; ++column) {
            SCOPED_TRACE(list->headerItem()->text(column).toStdString());
            // Each column before the last is at least as wide as its header text and ends inside
            // the viewport.
            EXPECT_GE(header->sectionSize(column),
                      metrics.horizontalAdvance(list->headerItem()->text(column)));
            EXPECT_LE(header->sectionPosition(column) + header->sectionSize(column),
                      list->viewport()->width());
        }
        // The path and the text take what is left, scrolled to where it is longer.
        EXPECT_LT(header->sectionPosition(last), list->viewport()->width());
    }
}

TEST_F(EditorTest, PageRowsShowOneByOneForAPictureThatWentMissing)
{
    Book story = StoryBook();
    story.AddPage(mDir.filePath("gone.png"));
    WriteBook(story);
    OpenBook("Story");
    ASSERT_EQ(main().ltvPage->topLevelItemCount(), 4);
    // A page whose picture file is gone lists 1 x 1 as its size and keeps its path.
    EXPECT_EQ(Row(main().ltvPage, 3),
              QStringList({"4", "255", "1", "1", mDir.filePath("gone.png")}));
}

TEST_F(EditorTest, ClickingAPageRowShowsThatPage)
{
    WriteBook(StoryBook());
    OpenBook("Story");
    ClickRow(main().ltvPage, 2);
    EXPECT_EQ(SelectedRow(main().ltvPage), 2);
    EXPECT_EQ(preview().drawing().pixelColor(200, 150), QColor(Qt::blue));
    EXPECT_EQ(Row(main().ltvHoter, 0),
              QStringList({"1", "20", "120", "40", "16", "255,255,255", "Back"}));
    // A click on the row already selected draws its page again.
    preview().Clear();
    ClickRow(main().ltvPage, 2);
    EXPECT_EQ(preview().drawing().pixelColor(200, 150), QColor(Qt::blue));

    // A row chosen with the keyboard shows its page too.
    main().ltvPage->setFocus();
    QTest::keyClick(main().ltvPage, Qt::Key_Up);
    EXPECT_EQ(SelectedRow(main().ltvPage), 1);
    EXPECT_EQ(preview().drawing().pixelColor(200, 150), QColor(Qt::green));
}

TEST_F(EditorTest, DraggingOverThePageRowsShowsThePageSelectedAtTheEnd)
{
    WriteBook(StoryBook());
    OpenBook("Story");
    QWidget *rows = main().ltvPage->viewport();
    auto rowAt = [this](int row) {
        const QRect rect = main().ltvPage->visualItemRect(main().ltvPage->topLevelItem(row));
        return QPoint(rect.left() + 4, rect.center().y());
    };
    // Press on row 0, move with the left button held to row 2, release there: the selection ends
    // on row 2.
    QTest::mousePress(rows, Qt::LeftButton, {}, rowAt(0));
    QMouseEvent drag(QEvent::MouseMove, rowAt(2), rows->mapToGlobal(rowAt(2)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(rows, &drag);
    QTest::mouseRelease(rows, Qt::LeftButton, {}, rowAt(2));

    // The item commands act on the selected row: the preview and the item list show its page.
    ASSERT_EQ(SelectedRow(main().ltvPage), 2);
    EXPECT_EQ(preview().drawing().pixelColor(200, 150), QColor(Qt::blue));
    EXPECT_EQ(Row(main().ltvHoter, 0)[6], QStringLiteral("Back"));
}

// ---- page commands ----

TEST_F(EditorTest, PageCommandsDoNothingWithoutABook)
{
    for (int index = 0; index < 4; ++index)
        main().cmdPage_Click(index);
    EXPECT_TRUE(mDialogs.calls().isEmpty()); // "Add " opens no dialog
    // The page count stays 0 after all four commands.
    EXPECT_EQ(book().PageCount, 0);
}

struct RefusedPicture
{
    const char *name;
    int width;
    // Heights 0 and −1 only choose how the test prepares the path.
    int height; // 0: a file that is no picture; -1: no file at all
    QString message;
};

// GoogleTest prints a parameter through PrintTo in its messages, here just the file name.
void PrintTo(const RefusedPicture &picture, std::ostream *out)
{
    *out << picture.name;
}

class RefusedPictureTest : public EditorTest, public ::testing::WithParamInterface<RefusedPicture>
{};

TEST_P(RefusedPictureTest, AddAndEditRefuseIt)
{
    const RefusedPicture &refused = GetParam();
    WriteBook(StoryBook());
    OpenBook("Story");
    QString path = mDir.filePath(QString::fromLatin1(refused.name));
    // For −1 nothing is written, so the path names a file that does not exist.
    if (refused.height == 0) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no picture here");
    } else if (refused.height > 0) {
        path = Picture(QString::fromLatin1(refused.name), refused.width, refused.height);
    }
    const Book before = book();
    for (int command : {0, 1}) {
        SCOPED_TRACE(command);
        mDialogs.clearCalls();
        mDialogs.AnswerOpen(path);
        main().cmdPage_Click(command);
        // The file dialog, then the refusal.
        ASSERT_EQ(mDialogs.calls().size(), 2);
        EXPECT_EQ(mDialogs.calls()[0].kind, Kind::Open);
        EXPECT_EQ(mDialogs.calls()[1].kind, Kind::Message);
        EXPECT_EQ(mDialogs.calls()[1].prompt, refused.message);
        EXPECT_EQ(mDialogs.calls()[1].buttons, Dialogs::Buttons::Ok);
        // Add and Edit each leave the book exactly as before.
        EXPECT_EQ(book(), before);
    }
}

// The refusal shared by the text file, the 1 x 1 picture and the missing file.
const QString NotRecognised = QStringLiteral("图片格式不能识别");

INSTANTIATE_TEST_SUITE_P(
    Pictures, RefusedPictureTest,
    ::testing::Values(
        RefusedPicture{"text.png", 0, 0, NotRecognised},
        RefusedPicture{"one.png", 1, 1, NotRecognised},
        RefusedPicture{"missing.png", -1, -1, NotRecognised},
        RefusedPicture{"big.png", 256, 512,
                       QStringLiteral("图片尺寸太大\n\r最大图片的长×宽为131068\n\r"
                                      "这张图片的长×宽为131072")}),
    [](const auto &info) { return std::string(info.param.name).substr(0, 3); });

TEST_F(EditorTest, AddTakesPicturesUpToTheLimitAndSelectsTheNewPage)
{
    WriteBook(StoryBook());
    OpenBook("Story");
    // 65534 × 2 = 131068, the largest pixel count the message allows.
    const QString limit = Picture("limit.png", 65534, 2); // exactly 131068 pixels
    const QString screen = Picture("screen.png", 240, 160, Qt::yellow);
    for (const QString &path : {limit, screen}) {
        mDialogs.AnswerOpen(path);
        main().cmdPage_Click(0);
    }
    // Neither picture is refused, since no message follows the two file dialogs.
    EXPECT_EQ(mDialogs.calls().size(), 2); // two file dialogs, no message
    ASSERT_EQ(book().PageCount, 5);
    EXPECT_EQ(book().Pages[4].ImagePath, screen);
    // A new page has no music (255) and no items.
    EXPECT_EQ(book().Pages[4].MidiId, 255);
    EXPECT_EQ(book().Pages[4].HoterCount, 0);
    // Row 3 is the limit page, added after the story's three pages.
    EXPECT_EQ(Row(main().ltvPage, 3), QStringList({"4", "255", "65534", "2", limit}));
    // The page just made is the selected one, and the preview shows it.
    EXPECT_EQ(SelectedRow(main().ltvPage), 4);
    EXPECT_EQ(preview().drawing().pixelColor(0, 0), QColor(Qt::yellow));
}

TEST_F(EditorTest, AddWithTheDialogCancelledChangesNothing)
{
    WriteBook(StoryBook());
    OpenBook("Story");
    const Book before = book();
    // No answer is queued, so the file dialog returns as cancelled.
    main().cmdPage_Click(0);
    ASSERT_EQ(mDialogs.calls().size(), 1);
    EXPECT_EQ(book(), before);
}

TEST_F(EditorTest, EditReplacesTheSelectedPicture)
{
    WriteBook(StoryBook());
    OpenBook("Story");
    ClickRow(main().ltvPage, 2);
    const QString yellow = Picture("yellow.png", 100, 50, Qt::yellow);
    mDialogs.AnswerOpen(yellow);
    main().cmdPage_Click(1);
    EXPECT_EQ(book().Pages[2].ImagePath, yellow);
    EXPECT_EQ(book().Pages[2].HoterCount, 1); // items stay
    EXPECT_EQ(Row(main().ltvPage, 2), QStringList({"3", "255", "100", "50", yellow}));
    EXPECT_EQ(SelectedRow(main().ltvPage), 2); // the page just changed stays selected
}

TEST_F(EditorTest, DelRemovesTheSelectedPage)
{
    WriteBook(StoryBook());
    OpenBook("Story");
    ClickRow(main().ltvPage, 0);
    mDialogs.AnswerMessage(Dialogs::Answer::Delete); // page 3 links to page 1
    main().cmdPage_Click(2);
    ASSERT_EQ(mDialogs.calls().size(), 1);
    // Since page 3 links to page 1, Del asks whether to keep or delete those links.
    EXPECT_EQ(mDialogs.calls()[0].buttons, Dialogs::Buttons::KeepLinksDeleteCancel);
    ASSERT_EQ(book().PageCount, 2);
    // The old page 2 is now the first page, and the preview shows it.
    EXPECT_EQ(book().Pages[0].ImagePath, mDir.filePath("green.png"));
    EXPECT_EQ(main().ltvPage->topLevelItemCount(), 2);
    EXPECT_EQ(preview().drawing().pixelColor(0, 0), QColor(Qt::green));
}

TEST_F(EditorTest, DeletingTheOnlyPageEmptiesListsAndPreview)
{
    Book one;
    one.BookName = QStringLiteral("One");
    one.AddPage(Picture("p.png", 20, 10));
    // The only item has no link, so deleting its page asks nothing.
    one.AppendHoter(0, 1, 1, 0, 0, 0, QString(), QStringLiteral("x"));
    WriteBook(one);
    OpenBook("One");
    main().cmdPage_Click(2);
    EXPECT_EQ(book().PageCount, 0);
    EXPECT_EQ(main().ltvPage->topLevelItemCount(), 0);
    EXPECT_EQ(main().ltvHoter->topLevelItemCount(), 0);
    EXPECT_TRUE(preview().drawing().isNull());
    // With no page row, the commands that need one do nothing.
    for (int index : {1, 2, 3})
        main().cmdPage_Click(index);
    for (int index = 0; index < 4; ++index)
        main().cmdHoter_Click(index);
    // No dialog at all: neither the Del nor the commands after it opened one.
    EXPECT_TRUE(mDialogs.calls().isEmpty());
}

TEST_F(EditorTest, MidiIdCommandSetsTheNumberWithoutRedrawing)
{
    WriteBook(StoryBook());
    OpenBook("Story");
    ClickRow(main().ltvPage, 1);
    preview().Clear();

    // The blanks around the number are accepted.
    mDialogs.AnswerInput(QStringLiteral(" 7.5 "));
    main().cmdPage_Click(3);
    ASSERT_EQ(mDialogs.calls().size(), 1);
    const ScriptedDialogs::Call &box = mDialogs.calls()[0];
    EXPECT_EQ(box.kind, Kind::Input);
    EXPECT_EQ(box.prompt, QStringLiteral("请输入MIDI编号，255表示不放音乐"));
    EXPECT_EQ(box.title, QStringLiteral("MIDI编号"));
    EXPECT_EQ(box.defaultText, QStringLiteral("255"));
    EXPECT_EQ(book().Pages[1].MidiId, 8); // a half goes to the even neighbour
    EXPECT_EQ(Row(main().ltvPage, 1)[1], QStringLiteral("8"));
    // The drawing, cleared above, stays null: a new MIDI number does not redraw the page.
    EXPECT_TRUE(preview().drawing().isNull());

    // Not a number, or cancelled: nothing changes.
    for (const char *answer : {"seven", ""}) {
        mDialogs.AnswerInput(QString::fromLatin1(answer));
        main().cmdPage_Click(3);
    }
    EXPECT_EQ(book().Pages[1].MidiId, 8);
    // Both answers were used, so the box was shown for each, and neither changed the number.
    EXPECT_EQ(mDialogs.unusedAnswers(), 0);
}

// ---- item commands ----

TEST_F(EditorTest, ItemAddAppendsABlankItemWithoutRedrawing)
{
    WriteBook(StoryBook());
    OpenBook("Story");
    ClickRow(main().ltvHoter, 1);
    preview().Clear();
    main().cmdHoter_Click(0);
    ASSERT_EQ(book().Pages[0].HoterCount, 3);
    // The new item equals a default HoterEntry.
    EXPECT_EQ(book().Pages[0].Hoters[2], HoterEntry());
    // A blank item lists its colour and text as empty cells.
    EXPECT_EQ(Row(main().ltvHoter, 2), QStringList({"0", "0", "0", "0", "0", "", ""}));
    EXPECT_EQ(SelectedRow(main().ltvHoter), 2); // the new item, ready for "Edit"
    // The drawing, cleared above, stays null: adding an item does not redraw.
    EXPECT_TRUE(preview().drawing().isNull());
}

TEST_F(EditorTest, ItemDelRemovesTheSelectedItemAndRedraws)
{
    WriteBook(StoryBook());
    OpenBook("Story");
    ClickRow(main().ltvHoter, 1);
    ASSERT_EQ(SelectedRow(main().ltvHoter), 1);
    preview().Clear();
    main().cmdHoter_Click(2);
    EXPECT_TRUE(mDialogs.calls().isEmpty());
    ASSERT_EQ(book().Pages[0].HoterCount, 1);
    EXPECT_EQ(book().Pages[0].Hoters[0].Text, QStringLiteral("Go"));
    EXPECT_EQ(main().ltvHoter->topLevelItemCount(), 1);
    // A non-null drawing shows that deleting the item redrew the page.
    EXPECT_FALSE(preview().drawing().isNull());
}

TEST_F(EditorTest, ItemListFollowsTheModelWhenThePictureIsMissing)
{
    Book story = StoryBook();
    // Page 1's picture is missing, but its items must still follow the model.
    story.Pages[0].ImagePath = mDir.filePath("gone.png");
    WriteBook(story);
    OpenBook("Story");
    ClickRow(main().ltvHoter, 0);
    main().cmdHoter_Click(2);
    ASSERT_EQ(book().Pages[0].HoterCount, 1);
    ASSERT_EQ(main().ltvHoter->topLevelItemCount(), 1);
    // Deleting row 0, "Go", leaves "Hi" as the only row.
    EXPECT_EQ(Row(main().ltvHoter, 0)[6], QStringLiteral("Hi"));
}

TEST_F(EditorTest, ItemListShowsTheSelectedPageEvenWhenItsPictureIsMissing)
{
    Book story = StoryBook();
    story.Pages[2].ImagePath = mDir.filePath("gone.png");
    WriteBook(story);
    OpenBook("Story"); // page 1 shown, its two items listed
    ClickRow(main().ltvPage, 2);
    EXPECT_TRUE(preview().drawing().isNull());
    // The item commands act on page 3 now: the list shows its items, so "Del " of the first
    // row removes the item the author sees there.
    ASSERT_EQ(main().ltvHoter->topLevelItemCount(), 1);
    EXPECT_EQ(Row(main().ltvHoter, 0)[6], QStringLiteral("Back"));
    main().cmdHoter_Click(2);
    EXPECT_EQ(book().Pages[2].HoterCount, 0);
    // Page 1's two items are untouched.
    EXPECT_EQ(book().Pages[0].HoterCount, 2);
}

TEST_F(EditorTest, ItemCommandsNeedASelectedRow)
{
    Book story = StoryBook();
    // Page 2 is given no items, so selecting it leaves no item row.
    story.Pages[1].Hoters.clear();
    WriteBook(story);
    OpenBook("Story");
    ClickRow(main().ltvPage, 1); // a page without items: no item row
    const Book before = book();
    main().cmdHoter_Click(1);
    main().cmdHoter_Click(2);
    EXPECT_EQ(book(), before);
    // No modal dialog was left open: Edit without a row opened none.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Runs an item command whose dialog is modal, closing the dialog once it is up.
template <typename Dialog>
void RunModalCommand(frmMain &main, int index, bool *opened)
{
    // The timer is queued before the click; the click then blocks in the dialog's event loop,
    // where the timer fires, records whether the dialog is of the expected type and owned by the
    // main window, and closes it so the click returns.
    QTimer::singleShot(0, &main, [&main, opened] {
        QWidget *modal = QApplication::activeModalWidget();
        *opened = qobject_cast<Dialog *>(modal) != nullptr && modal->parentWidget() == &main;
        if (modal)
            modal->close();
    });
    main.cmdHoter_Click(index);
}

TEST_F(EditorTest, ItemEditAndTxtBlockOpenTheirDialogsAndRedrawAfter)
{
    WriteBook(StoryBook());
    OpenBook("Story");
    ClickRow(main().ltvHoter, 1);

    bool opened = false;
    preview().Clear();
    RunModalCommand<frmHoter>(main(), 1, &opened);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(preview().drawing().isNull());

    opened = false;
    preview().Clear();
    RunModalCommand<frmTextInsert>(main(), 3, &opened);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(preview().drawing().isNull());
    // The dialog was closed, so the page keeps its two items.
    EXPECT_EQ(book().Pages[0].HoterCount, 2); // closed without a change
}

} // namespace
} // namespace lw
