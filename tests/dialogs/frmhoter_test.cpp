/*
 * Drives the item editor frmHoter through Qt test events on item 1 of page 1 of a two-page book,
 * then checks the book against an expected entry or against a copy taken before the dialog opened.
 * BookItemEditor gives the dialog that item, the page count and a ScriptedDialogs that records
 * every message and colour request. When the dialog is accepted, BookItemEditor copies Item() back
 * into the book, so any way of leaving without accepting must leave the book equal to the copy.
 * Helpers find controls by object name. Parameterised suites cover each number box, the colour box
 * and each way of leaving.
 */
#include "model/book.h"
#include "platform/scripteddialogs.h"
#include "ui/frmhoter.h"

#include "layoutcheck.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

// The item under edit, whose fields are in the order X, Y, Width, Height, NextPageID, Color, Text,
// as BookWithItem passes them. Expected results start from this and change only the fields a test
// types into.
const lw::HoterEntry Original{10, 20, 30, 40, 2, QStringLiteral("255,0,0"), QStringLiteral("old")};

// Page 1 gets a blank item first, so the edited item sits at index 1 and index 0 shows whether the
// editor touched a neighbour. With two pages, the item's target 2 lies inside the book.
lw::Book BookWithItem()
{
    lw::Book book;
    book.BookName = QStringLiteral("demo");
    book.AddPage(QStringLiteral("/pictures/a.png"));
    book.AddPage(QStringLiteral("/pictures/b.png"));
    book.AddBlankHoter(1);
    book.AppendHoter(1, Original.X, Original.Y, Original.Width, Original.Height,
                     Original.NextPageID, Original.Color, Original.Text);
    return book;
}

// The dialog on an item of a book; "O K " gives the book the edited item, as the editor's
// command does. Its message boxes and colour dialog answer from a script.
class BookItemEditor : public lw::frmHoter
{
public:
    // The accepted handler captures the book by reference and writes only on acceptance, so the
    // book must outlive the dialog, and Back, Escape or the close box must write nothing.
    BookItemEditor(lw::Book &book, int page, int item, lw::ScriptedDialogs &dialogs)
        : lw::frmHoter(book.Pages[page].Hoters[item], book.PageCount, dialogs)
    {
        connect(this, &QDialog::accepted, this,
                [&book, page, item, this] { book.Pages[page].Hoters[item] = Item(); });
    }
};

// EXPECT rather than ASSERT, so a missing box fails the test but still returns, possibly null, to
// the caller.
QLineEdit *Box(const QWidget &dialog, const char *name)
{
    auto *box = dialog.findChild<QLineEdit *>(QLatin1String(name));
    EXPECT_NE(box, nullptr) << name;
    return box;
}

// Selecting everything first makes typing replace the old text as a user would. An empty string is
// written by deleting the selection, because typing no keys would leave the old text in place.
void Fill(const QWidget &dialog, const char *name, const QString &text)
{
    QLineEdit *box = Box(dialog, name);
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

// The ASSERT returns only from this helper, so a missing button ends the click and the calling
// test goes on to fail on its own checks.
void Click(const QWidget &dialog, const char *name)
{
    auto *button = dialog.findChild<QPushButton *>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST(frmHoter, ShowsTheItemAndItsControls)
{
    lw::Book book = BookWithItem();
    // Set before the dialog opens, to show that the box displays a stored negative X as it is.
    book.Pages[1].Hoters[1].X = -7;
    lw::ScriptedDialogs dialogs;
    BookItemEditor dialog(book, 1, 1, dialogs);
    dialog.open();

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit"));
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(Box(dialog, "txtNextPage")->text(), QStringLiteral("2"));
    EXPECT_EQ(Box(dialog, "txtX")->text(), QStringLiteral("-7"));
    EXPECT_EQ(Box(dialog, "txtY")->text(), QStringLiteral("20"));
    EXPECT_EQ(Box(dialog, "txtWidth")->text(), QStringLiteral("30"));
    EXPECT_EQ(Box(dialog, "txtHeight")->text(), QStringLiteral("40"));
    EXPECT_EQ(Box(dialog, "txtColor")->text(), QStringLiteral("255,0,0"));
    EXPECT_EQ(Box(dialog, "txtText")->text(), QStringLiteral("old"));

    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"));
    auto *back = dialog.findChild<QPushButton *>(QStringLiteral("cmdCancel"));
    ASSERT_TRUE(ok && back);
    EXPECT_EQ(ok->text(), QStringLiteral("O K "));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(back->text(), QStringLiteral("Back"));
    EXPECT_FALSE(back->isDefault());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    // The labels pad each name with blanks to one width, and the match is exact, blanks included.
    for (const char *label : {"NextPageID :", "X          :", "Y          :", "Width      :",
                              "Height     :", "Color      :", "Text       :"}) {
        bool found = false;
        for (const QLabel *l : dialog.findChildren<QLabel *>())
            found = found || l->text() == QLatin1String(label);
        EXPECT_TRUE(found) << label;
    }
}

TEST(frmHoter, IsItsDesignedSizeWithEveryControlWhole)
{
    lw::Book book = BookWithItem();
    lw::ScriptedDialogs dialogs;
    BookItemEditor dialog(book, 1, 1, dialogs);
    dialog.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // At 15 twips per pixel, 3225 / 15 = 215 and 3135 / 15 = 209.
    EXPECT_EQ(dialog.size(), QSize(215, 209)); // 3225 x 3135 twips
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(lw::LayoutProblems(dialog), "");
}

// One number box gets the typed text; every other box gets a new value. A box that holds a
// number the field can take is written with all the others; any other box refuses "O K " with
// a message naming it, takes the focus, and nothing is written.
struct NumberCase
{
    // The test's name, which PrintTo and the instantiation's name generator both use.
    const char *name;
    const char *box;
    QString typed;
    std::optional<int32_t> stored; // none: refused
    const char *named = "";        // how the refusal names the box
};

void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << c.name;
}

class frmHoterNumbers : public ::testing::TestWithParam<NumberCase>
{};

// Maps a number box to its field through a pointer to member. Any name other than the first four
// falls through to Height, so only the five number boxes give a meaningful field.
int32_t lw::HoterEntry::*FieldOf(const char *box)
{
    const QByteArray name(box);
    if (name == "txtNextPage")
        return &lw::HoterEntry::NextPageID;
    if (name == "txtX")
        return &lw::HoterEntry::X;
    if (name == "txtY")
        return &lw::HoterEntry::Y;
    if (name == "txtWidth")
        return &lw::HoterEntry::Width;
    return &lw::HoterEntry::Height;
}

TEST_P(frmHoterNumbers, OkWritesEveryBoxOrRefusesTheOneThatCannotBe)
{
    const NumberCase &c = GetParam();
    lw::Book book = BookWithItem();
    const lw::Book before = book;
    lw::ScriptedDialogs dialogs;
    BookItemEditor dialog(book, 1, 1, dialogs);
    dialog.open();

    const char *numberBoxes[] = {"txtNextPage", "txtX", "txtY", "txtWidth", "txtHeight"};
    lw::HoterEntry expected = Original;
    // Incremented before each use, so the boxes get 101 to 105 in the order of numberBoxes,
    // whichever one is under test. With txtX under test, txtNextPage gets 101, txtY 103, txtWidth
    // 104 and txtHeight 105.
    int32_t fresh = 100;
    for (const char *name : numberBoxes) {
        ++fresh;
        if (QByteArray(name) == c.box) {
            Fill(dialog, name, c.typed);
            if (c.stored)
                expected.*FieldOf(name) = *c.stored;
        } else {
            Fill(dialog, name, QString::number(fresh));
            expected.*FieldOf(name) = fresh;
        }
    }
    // Blanks in the colour and the text are stored just as typed and are not trimmed.
    Fill(dialog, "txtColor", QStringLiteral(" 0, 128 ,255"));
    Fill(dialog, "txtText", QStringLiteral("  new text "));
    expected.Color = QStringLiteral(" 0, 128 ,255");
    expected.Text = QStringLiteral("  new text ");

    Click(dialog, "cmdOK");
    // An accepted value shows no message, closes the dialog, writes every field, leaves item 0
    // blank and adds no item.
    if (c.stored) {
        EXPECT_TRUE(dialogs.calls().isEmpty());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(book.Pages[1].Hoters[1], expected);
        EXPECT_EQ(book.Pages[1].Hoters[0], lw::HoterEntry{});
        EXPECT_EQ(book.Pages[1].HoterCount, 2);
        return;
    }
    // A refusal shows exactly one message with an OK button. The message starts with the box's
    // label name in curly quotes, the dialog stays open, the focus moves to the offending box and
    // the book is left untouched.
    ASSERT_EQ(dialogs.calls().size(), 1);
    const lw::ScriptedDialogs::Call &message = dialogs.calls().first();
    EXPECT_EQ(message.kind, lw::ScriptedDialogs::Kind::Message);
    EXPECT_EQ(message.buttons, lw::Dialogs::Buttons::Ok);
    EXPECT_TRUE(message.prompt.startsWith(QStringLiteral("“%1”").arg(QLatin1String(c.named))))
        << message.prompt.toStdString();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), Box(dialog, c.box));
    EXPECT_EQ(book, before);

    // Mended, the box is written with the rest.
    Fill(dialog, c.box, QStringLiteral("7"));
    // Once the box holds 7, the same OK writes it together with the values already typed in the
    // other boxes.
    expected.*FieldOf(c.box) = 7;
    Click(dialog, "cmdOK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(book.Pages[1].Hoters[1], expected);
}

// Halves round to the even neighbour, 12.5 to 12 and 13.5 to 14. Y takes 65535 and Width refuses
// 70000. Both numbers beyond 32 bits and the smallest 32-bit number are refused. NextPageID takes
// a page past the end of the book (99 of 2) and a negative one (-3), but a sign alone is refused.
INSTANTIATE_TEST_SUITE_P(
    Boxes, frmHoterNumbers,
    ::testing::Values(NumberCase{"HalfGoesDownToEven", "txtX", QStringLiteral("12.5"), 12},
                      NumberCase{"HalfGoesUpToEven", "txtX", QStringLiteral("13.5"), 14},
                      NumberCase{"EmptiedBoxIsRefused", "txtX", QStringLiteral(""),
                                 std::nullopt, "X"},
                      NumberCase{"NegativeYIsRefused", "txtY", QStringLiteral(" -4 "),
                                 std::nullopt, "Y"},
                      NumberCase{"WordIsRefused", "txtY", QStringLiteral("abc"), std::nullopt,
                                 "Y"},
                      NumberCase{"LargestFieldValue", "txtY", QStringLiteral("65535"), 65535},
                      NumberCase{"BeyondTheFieldIsRefused", "txtWidth", QStringLiteral("70000"),
                                 std::nullopt, "Width"},
                      NumberCase{"Beyond32BitsIsRefused", "txtWidth",
                                 QStringLiteral("2147483648"), std::nullopt, "Width"},
                      NumberCase{"Smallest32BitNumberIsRefused", "txtWidth",
                                 QStringLiteral("-2147483648"), std::nullopt, "Width"},
                      NumberCase{"ExponentIsRefused", "txtHeight", QStringLiteral("1e3"),
                                 std::nullopt, "Height"},
                      NumberCase{"TargetBeyondTheLastPage", "txtNextPage", QStringLiteral("99"),
                                 99},
                      NumberCase{"NegativeTarget", "txtNextPage", QStringLiteral("-3"), -3},
                      NumberCase{"SignAloneIsRefused", "txtNextPage", QStringLiteral("-"),
                                 std::nullopt, "NextPageID"}),
    [](const ::testing::TestParamInfo<NumberCase> &info) { return info.param.name; });

// The colour box: empty or "R,G,B" with each part 0 to 255.
struct ColorCase
{
    // The colour text to type, and whether OK should take it.
    QString typed;
    bool accepted;
};

class frmHoterColors : public ::testing::TestWithParam<ColorCase>
{};

// Text is typed as well, to show that an accepted colour is written together with the rest of the
// item. The refusal prompt is a fixed text that begins by quoting Color.
TEST_P(frmHoterColors, OkTakesOnlyAColourOrNothing)
{
    const ColorCase &c = GetParam();
    lw::Book book = BookWithItem();
    const lw::Book before = book;
    lw::ScriptedDialogs dialogs;
    BookItemEditor dialog(book, 1, 1, dialogs);
    dialog.open();
    Fill(dialog, "txtColor", c.typed);
    Fill(dialog, "txtText", QStringLiteral("typed"));
    Click(dialog, "cmdOK");
    if (c.accepted) {
        EXPECT_TRUE(dialogs.calls().isEmpty());
        EXPECT_EQ(book.Pages[1].Hoters[1].Color, c.typed);
        EXPECT_EQ(book.Pages[1].Hoters[1].Text, QStringLiteral("typed"));
        return;
    }
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_TRUE(dialogs.calls()[0].prompt.startsWith(QStringLiteral("“Color”里不是颜色")))
        << dialogs.calls()[0].prompt.toStdString();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), Box(dialog, "txtColor"));
    EXPECT_EQ(book, before);
}

// Refused: a word, parts out of 0 to 255, two parts, hex, four parts, and 256. Taken: empty,
// 0,0,0, and blanks around the parts.
INSTANTIATE_TEST_SUITE_P(Texts, frmHoterColors,
                         ::testing::Values(ColorCase{"red", false}, ColorCase{"300,-1,0", false},
                                           ColorCase{"255,255", false},
                                           ColorCase{"0x00ff00", false},
                                           ColorCase{"1,2,3,4", false},
                                           ColorCase{"256,0,0", false}, ColorCase{"", true},
                                           ColorCase{"0,0,0", true},
                                           ColorCase{" 255 , 0,9", true}));

TEST(frmHoter, TargetBeyondTheBookIsNamedInTheMessageLine)
{
    lw::Book book = BookWithItem();
    lw::ScriptedDialogs dialogs;
    BookItemEditor dialog(book, 1, 1, dialogs);
    dialog.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto *line = dialog.findChild<QLabel *>(QStringLiteral("lblMessage"));
    ASSERT_NE(line, nullptr);
    // The line is measured only after the window is exposed, so isVisible reflects the shown
    // dialog.
    EXPECT_FALSE(line->isVisible()); // target 2 of 2 pages

    Fill(dialog, "txtNextPage", QStringLiteral("99"));
    EXPECT_TRUE(line->isVisible());
    // The same text goes on the line's tool tip and on the box's tool tip.
    EXPECT_EQ(line->toolTip(), QStringLiteral("本书只有2页，还没有第99页"));
    EXPECT_EQ(Box(dialog, "txtNextPage")->toolTip(), line->toolTip());
    // Showing the line changes neither the dialog's size nor its layout.
    EXPECT_EQ(dialog.size(), QSize(215, 209));
    EXPECT_EQ(lw::LayoutProblems(dialog), "");
    // Inside the box it speaks of, clear of the typed number.
    QLineEdit *box = Box(dialog, "txtNextPage");
    // The line's geometry is tested against the box's own rectangle, and it must start at least 8
    // pixels past the width of the typed digits.
    EXPECT_TRUE(box->rect().contains(line->geometry()));
    EXPECT_LE(box->fontMetrics().horizontalAdvance(QStringLiteral("99")) + 8, line->x());

    // A target inside the book hides the line again.
    Fill(dialog, "txtNextPage", QStringLiteral("1"));
    EXPECT_FALSE(line->isVisible());
}

// The colour dialog opens from the colour box at the box's colour and writes "R,G,B" back;
// the box shows the colour it holds.
TEST(frmHoter, ColourChooserWritesRgb)
{
    // The item's colour is 255,0,0, so the chooser's icon and the colour dialog's starting colour
    // must both be red.
    lw::Book book = BookWithItem();
    lw::ScriptedDialogs dialogs;
    BookItemEditor dialog(book, 1, 1, dialogs);
    dialog.open();
    QLineEdit *color = Box(dialog, "txtColor");
    auto *choose = color->findChild<QAction *>(QStringLiteral("actChooseColor"));
    ASSERT_NE(choose, nullptr);
    // The centre pixel of a 16 x 16 pixmap samples the swatch that the action's icon draws.
    const QImage red = choose->icon().pixmap(16, 16).toImage();
    EXPECT_EQ(red.pixelColor(7, 7), QColor(255, 0, 0));

    // The scripted answer is used by the next colour request instead of showing a dialog.
    dialogs.AnswerColor(QColor(12, 34, 56));
    choose->trigger();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, lw::ScriptedDialogs::Kind::Color);
    EXPECT_EQ(dialogs.calls()[0].initial, QColor(255, 0, 0));
    EXPECT_EQ(color->text(), QStringLiteral("12,34,56"));
    EXPECT_EQ(choose->icon().pixmap(16, 16).toImage().pixelColor(7, 7), QColor(12, 34, 56));

    choose->trigger(); // cancelled
    EXPECT_EQ(color->text(), QStringLiteral("12,34,56"));

    Click(dialog, "cmdOK");
    EXPECT_EQ(book.Pages[1].Hoters[1].Color, QStringLiteral("12,34,56"));
}

// Return in a line edit presses the default OK button, so only the typed Text differs from
// Original.
TEST(frmHoter, EnterPressesOk)
{
    lw::Book book = BookWithItem();
    lw::ScriptedDialogs dialogs;
    BookItemEditor dialog(book, 1, 1, dialogs);
    dialog.open();
    Fill(dialog, "txtText", QStringLiteral("typed"));
    QTest::keyClick(Box(dialog, "txtText"), Qt::Key_Return);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    lw::HoterEntry expected = Original;
    expected.Text = QStringLiteral("typed");
    EXPECT_EQ(book.Pages[1].Hoters[1], expected);
}

// The three ways of leaving without OK, used as the test parameter.
enum class Leave { Back, Escape, CloseBox };

// Gives the parameter readable names for PrintToStringParamName.
void PrintTo(Leave leave, std::ostream *os)
{
    *os << (leave == Leave::Back ? "Back" : leave == Leave::Escape ? "Escape" : "CloseBox");
}

class frmHoterLeave : public ::testing::TestWithParam<Leave>
{};

// Three boxes are changed before leaving, so an unchanged book shows that the editor writes
// nothing until OK.
TEST_P(frmHoterLeave, WritesNothing)
{
    lw::Book book = BookWithItem();
    const lw::Book before = book;
    lw::ScriptedDialogs dialogs;
    BookItemEditor dialog(book, 1, 1, dialogs);
    dialog.open();
    Fill(dialog, "txtX", QStringLiteral("77"));
    Fill(dialog, "txtColor", QStringLiteral("0,0,255"));
    Fill(dialog, "txtText", QStringLiteral("changed"));

    switch (GetParam()) {
    case Leave::Back:
        Click(dialog, "cmdCancel");
        break;
    case Leave::Escape:
        QTest::keyClick(Box(dialog, "txtX"), Qt::Key_Escape);
        break;
    case Leave::CloseBox:
        dialog.close();
        break;
    }
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(book, before);
}

INSTANTIATE_TEST_SUITE_P(Ways, frmHoterLeave,
                         ::testing::Values(Leave::Back, Leave::Escape, Leave::CloseBox),
                         ::testing::PrintToStringParamName());

TEST(frmHoter, ReopeningStartsFromTheCurrentValues)
{
    lw::Book book = BookWithItem();
    lw::ScriptedDialogs dialogs;
    {
        // The first dialog is destroyed at the end of this block. The second is built afresh from
        // the book, so it shows the Y written by the first.
        BookItemEditor dialog(book, 1, 1, dialogs);
        dialog.open();
        Fill(dialog, "txtY", QStringLiteral("5"));
        Click(dialog, "cmdOK");
    }
    BookItemEditor again(book, 1, 1, dialogs);
    again.open();
    EXPECT_EQ(Box(again, "txtY")->text(), QStringLiteral("5"));
}

} // namespace
