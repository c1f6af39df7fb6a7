/*
 * Drives frmTextInsert, the dialog that turns a typed block of text into one item per display line
 * of a page, and checks the items appended to page 2 of a two-page book. TextBlock builds the book
 * with one kept item on page 2 and opens the dialog with the page picture's width and height as
 * text. On acceptance it appends the dialog's Items() after the kept item. Tests set the margin,
 * spacing, colour and link boxes, type the block, and press OK or Back. Expected positions are
 * handheld pixels, with one CJK character 12 pixels wide. Sizes on screen scale those pixels by
 * CellWidth or CellHeight divided by 12.
 */
#include "model/book.h"
#include "platform/gbk.h"
#include "platform/scripteddialogs.h"
#include "ui/frmtextinsert.h"
#include "ui/textlayoutlines.h"

#include "layoutcheck.h"

#include <QAction>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

namespace {

using Boxes = QList<std::pair<const char *, QString>>;

// The dialog on page 2 of a two-page book whose page 2 already holds one item.
class TextBlock
{
public:
    // The picture size is passed as text, as the dialog takes it, so a test can give a size that
    // is no number.
    TextBlock(const QString &imageWidth = QStringLiteral("240"),
              const QString &imageHeight = QStringLiteral("160"))
    {
        book.BookName = QStringLiteral("demo");
        book.AddPage(QStringLiteral("/pictures/a.png"));
        book.AddPage(QStringLiteral("/pictures/b.png"));
        // The kept item at index 0 of page 2, which Added() skips and layout tests check is
        // untouched.
        book.AppendHoter(1, 1, 2, 3, 4, 5, QStringLiteral("1,2,3"), QStringLiteral("kept"));
        dialog = std::make_unique<lw::frmTextInsert>(imageWidth, imageHeight, dialogs);
        // As the editor's command: the block's items go to the end of the page.
        QObject::connect(dialog.get(), &QDialog::accepted, [this] {
            for (const lw::HoterEntry &h : dialog->Items())
                book.AppendHoter(1, h.X, h.Y, h.Width, h.Height, h.NextPageID, h.Color, h.Text);
        });
        // Opening and waiting for exposure makes every size and geometry a test reads those of the
        // shown window.
        dialog->open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    // Defaults to QLineEdit because most of the looked-up controls are number or colour boxes.
    template<typename T = QLineEdit>
    T *Control(const char *name) const
    {
        T *control = dialog->findChild<T *>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QPlainTextEdit *Insert() const { return Control<QPlainTextEdit>("txtInsert"); }
    // setText emits textChanged but not textEdited, so the dialog's reaction to a box, such as
    // resizing the text box, must follow textChanged.
    void Set(const Boxes &boxes) const
    {
        for (const auto &[name, text] : boxes)
            Control(name)->setText(text);
    }
    // Replaces the whole block in one step, newlines included.
    void Type(const QString &block) const { Insert()->setPlainText(block); }
    void Click(const char *name) const
    {
        QTest::mouseClick(Control<QPushButton>(name), Qt::LeftButton);
    }
    // Only the items the dialog appended, those after the kept item at index 0.
    QList<lw::HoterEntry> Added() const { return book.Pages[1].Hoters.mid(1); }
    // The advance of one full-width character in the dialog's font. The tests take it as 12
    // handheld pixels, and a Latin letter as half of it.
    double CellWidth() const
    {
        return QFontMetricsF(dialog->font()).horizontalAdvance(QStringLiteral("琪"));
    }
    // The line height of the dialog's font, used for the height of link items and for the text
    // box's height.
    double CellHeight() const { return QFontMetricsF(dialog->font()).height(); }

    lw::Book book;
    lw::ScriptedDialogs dialogs;
    std::unique_ptr<lw::frmTextInsert> dialog;
};

TEST(frmTextInsert, OpensWithItsDefaults)
{
    TextBlock t;
    EXPECT_EQ(t.dialog->windowTitle(), QStringLiteral("TxtSetup"));
    EXPECT_TRUE(t.dialog->isModal());
    const Boxes defaults = {{"txtLeft", "5"},   {"txtRight", "5"},      {"txtTop", "30"},
                            {"txtBottom", "5"}, {"txtSkip", "13"},      {"txtColor", "0,0,0"},
                            {"txtLink", "0"}};
    for (const auto &[name, text] : defaults)
        EXPECT_EQ(t.Control(name)->text(), text) << name;
    QStringList labels;
    for (const QLabel *label : t.dialog->findChildren<QLabel *>())
        labels << label->text();
    // Each margin label is a padded English name followed by a two-character unit word, and the
    // match must be exact.
    for (const char *margin : {"Left Space               ", "RightSpace               ",
                               "Top Space                ", "BottmSpace               ",
                               "SpcBtwLine               "})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(margin) + QStringLiteral("象素"))) << margin;
    EXPECT_TRUE(labels.contains(QStringLiteral("Color ")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Text :")));
    EXPECT_FALSE(t.Control<QCheckBox>("chkLink")->isChecked());
    EXPECT_EQ(t.Control<QCheckBox>("chkLink")->text(), QStringLiteral("PgLink"));
    EXPECT_TRUE(t.Insert()->toPlainText().isEmpty());
    // The designed size before anything is typed. The tests that check the page-derived size type
    // first.
    EXPECT_EQ(t.Insert()->size(), QSize(345, 377));
    EXPECT_EQ(t.Insert()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(t.Insert()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(t.Insert()->frameShape(), QFrame::NoFrame);

    auto *sure = t.Control<QPushButton>("cmdSure");
    auto *back = t.Control<QPushButton>("cmdCancel");
    EXPECT_EQ(sure->text(), QStringLiteral("O K "));
    EXPECT_EQ(back->text(), QStringLiteral("Back"));
    // Neither button presses on Enter, so Enter in the text box starts a new line and Enter in a
    // margin box does nothing.
    for (const QPushButton *b : {sure, back})
        EXPECT_FALSE(b->isDefault() || b->autoDefault());

    // 宋体 at FontSize, or the CJK font standing in for it with the same cell widths.
    const QFontInfo info(t.dialog->font());
    EXPECT_EQ(t.Insert()->font(), t.dialog->font());
    EXPECT_DOUBLE_EQ(t.dialog->font().pointSizeF(), t.book.FontSize);
    EXPECT_TRUE(info.family() == QStringLiteral("宋体") || info.family() == QStringLiteral("SimSun")
                || info.family() == QStringLiteral("WenQuanYi Zen Hei Mono"))
        << info.family().toStdString();
    const QFontMetricsF metrics(t.dialog->font());
    // A Latin letter must advance exactly half a CJK cell. The GBK-based widths and wrapping below
    // rely on this.
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("A")) * 2, t.CellWidth());
}

TEST(frmTextInsert, IsItsDesignedSizeWithEveryControlWhole)
{
    TextBlock t;
    // At 15 twips per pixel, 5415 / 15 = 361 and 7710 / 15 = 514.
    EXPECT_EQ(t.dialog->size(), QSize(361, 514)); // 5415 x 7710 twips
    EXPECT_EQ(lw::LayoutProblems(*t.dialog), "");
    // Each margin box stands in the blanks of its label, before the unit word.
    for (const char *name : {"txtLeft", "txtRight", "txtTop", "txtBottom", "txtSkip"}) {
        // Each margin box is a child of its label. unitAt is where the last two characters begin.
        // nameEnd is the width of the first two blank-separated sections, trimmed. For
        // "RightSpace" followed by blanks, that is "RightSpace", and for "Left Space" it is "Left
        // Space". So the box must sit in the blanks between the two.
        const QLineEdit *box = t.Control(name);
        const auto *label = qobject_cast<const QLabel *>(box->parentWidget());
        ASSERT_NE(label, nullptr) << name;
        const QFontMetrics metrics(label->font());
        const QString text = label->text();
        const int unitAt = metrics.horizontalAdvance(text.left(text.size() - 2));
        const int nameEnd = metrics.horizontalAdvance(text.section(u' ', 0, 1).trimmed());
        EXPECT_LE(box->geometry().right(), unitAt) << name;
        EXPECT_GE(box->geometry().left(), nameEnd) << name;
    }
    // Sized from the page's text area, the box still shows whole.
    t.Type(QStringLiteral("x"));
    // Typing resizes the text box, and the resized layout must still show every control whole.
    EXPECT_EQ(lw::LayoutProblems(*t.dialog), "");
}

// A laid-out item: X, Y and Text; the rest comes from the row.
struct Placed
{
    // Width, Height, NextPageID and Color are the same for every item of one case, so only these
    // three fields vary.
    int32_t x;
    int32_t y;
    QString text;
};

// target and color default to the dialog's defaults, txtLink 0 and txtColor 0,0,0.
struct LayoutCase
{
    const char *name;
    QString imageWidth;
    QString imageHeight;
    Boxes boxes;
    QString block;
    QList<Placed> placed;
    int32_t target = 0;
    QString color = QStringLiteral("0,0,0");
};

QString Repeat(const QString &s, int n)
{
    return s.repeated(n);
}

// Lines "L0" to "L(count-1)" joined by newlines, with no trailing newline, so exactly count lines
// are typed.
QString NumberedLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("L%1").arg(i);
    return lines.join(u'\n');
}

// The items those lines give: X 5 is the default left margin, and each Y is top + spacing × index.
QList<Placed> NumberedItems(int count, int32_t top, int32_t spacing)
{
    QList<Placed> items;
    for (int i = 0; i < count; ++i)
        items.append({5, top + spacing * i, QStringLiteral("L%1").arg(i)});
    return items;
}

void PrintTo(const LayoutCase &c, std::ostream *os)
{
    *os << c.name;
}

class frmTextInsertLayout : public ::testing::TestWithParam<LayoutCase>
{};

TEST_P(frmTextInsertLayout, OkAppendsOneItemPerDisplayLine)
{
    const LayoutCase &c = GetParam();
    TextBlock t(c.imageWidth, c.imageHeight);
    t.Set(c.boxes);
    t.Type(c.block);
    t.Click("cmdSure");

    EXPECT_EQ(t.dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(t.dialog->isVisible());
    EXPECT_TRUE(t.dialogs.calls().isEmpty());
    const QList<lw::HoterEntry> added = t.Added();
    ASSERT_EQ(added.size(), c.placed.size());
    EXPECT_EQ(t.book.Pages[1].HoterCount, 1 + c.placed.size());
    for (qsizetype i = 0; i < added.size(); ++i) {
        // Width and Height are 0 because chkLink is left unchecked, whereas the link test measures
        // them.
        const lw::HoterEntry expected{c.placed[i].x, c.placed[i].y, 0, 0, c.target, c.color,
                                      c.placed[i].text};
        EXPECT_EQ(added[i], expected) << "item " << i << " " << added[i].Text.toStdString();
    }
    EXPECT_EQ(t.book.Pages[1].Hoters[0].Text, QStringLiteral("kept"));
    EXPECT_TRUE(t.book.Pages[0].Hoters.isEmpty());
}

const QString Qi = QStringLiteral("琪");

// Defaults of top 30 and spacing 13 put line n at 30 + 13n. A blank line keeps its row but adds no
// item, so "World" lands at 56. Wrapping uses 240 − 5 − 5 = 230 pixels, which is 19 CJK characters
// at 12 pixels each, so 30 characters wrap into 19 and 11. A line is kept while its Y is at most
// height − bottom margin: 147 ≤ 155 stays and 160 goes, and 155 stays in the boundary case. Top
// 100 with bottom 60 gives 100 ≤ 100, but bottom 61 drops every line. 1546 − 10 = 1536 holds 128
// CJK characters, which are 256 bytes, on one line.
INSTANTIATE_TEST_SUITE_P(
    Cases, frmTextInsertLayout,
    ::testing::Values(
        LayoutCase{"ThreeLinesWithABlankOne", "240", "160", {}, "Hello\n\nWorld",
                   {{5, 30, "Hello"}, {5, 56, "World"}}},
        LayoutCase{"BlankOnlyLineKeepsItsPlace", "240", "160", {}, "A\n   \nB",
                   {{5, 30, "A"}, {5, 56, "B"}}},
        LayoutCase{"TabOnlyLineIsBlank", "240", "160", {}, "\t \nB", {{5, 43, "B"}}},
        LayoutCase{"BlanksAroundTextStay", "240", "160", {}, "  A B \n\tC",
                   {{5, 30, "  A B "}, {5, 43, "\tC"}}},
        LayoutCase{"NulsAreTrimmedFromTheEnds", "240", "160", {},
                   QStringView(u"\0 A\0", 4).toString(),
                   {{5, 30, " A"}}},
        LayoutCase{"CharacterWithoutGbkBecomesQuestionMark", "240", "160", {},
                   QStringLiteral("\U0001F600A"), {{5, 30, "?A"}}},
        LayoutCase{"LongLineWrapsAtTheTextArea", "240", "160", {}, Repeat(Qi, 30),
                   {{5, 30, Repeat(Qi, 19)}, {5, 43, Repeat(Qi, 11)}}},
        LayoutCase{"FullWidthAreaHoldsTwentyCells", "240", "160",
                   {{"txtLeft", "0"}, {"txtRight", "0"}}, Repeat(Qi, 21) + "ab",
                   {{0, 30, Repeat(Qi, 20)}, {0, 43, Qi + "ab"}}},
        LayoutCase{"MarginsSpacingTargetAndColour", "240", "160",
                   {{"txtLeft", "12"}, {"txtTop", "7"}, {"txtSkip", "20"}, {"txtLink", "4"},
                    {"txtColor", " 12, 34,x"}},
                   "a\nb", {{12, 7, "a"}, {12, 27, "b"}}, 4, " 12, 34,x"},
        LayoutCase{"ZeroSpacingPutsEveryLineAtTheTop", "240", "160", {{"txtSkip", "0"}},
                   NumberedLines(20), NumberedItems(20, 30, 0)},
        LayoutCase{"ZeroSpacingWithMarginsFillingThePage", "240", "160",
                   {{"txtSkip", "0"}, {"txtTop", "100"}, {"txtBottom", "60"}},
                   NumberedLines(3), NumberedItems(3, 100, 0)},
        LayoutCase{"MarginsBeyondThePagePlaceNothing", "240", "160",
                   {{"txtSkip", "0"}, {"txtTop", "100"}, {"txtBottom", "61"}},
                   NumberedLines(3), {}},
        LayoutCase{"CutOffOnA160PixelPage", "240", "160", {}, NumberedLines(12),
                   NumberedItems(10, 30, 13)},
        LayoutCase{"CutOffKeepsTheLineOnTheBoundary", "240", "160", {{"txtSkip", "25"}},
                   NumberedLines(7), NumberedItems(6, 30, 25)},
        LayoutCase{"LineOf256BytesIsReadWhole", "1546", "84", {}, Repeat(Qi, 128),
                   {{5, 30, Repeat(Qi, 128)}}},
        LayoutCase{"LineOf300BytesIsReadWhole", "1810", "72", {}, Repeat("ab", 150),
                   {{5, 30, Repeat("ab", 150)}}},
        LayoutCase{"EmptyBlockAddsNothing", "240", "160", {}, "", {}}),
    [](const ::testing::TestParamInfo<LayoutCase> &info) { return info.param.name; });

TEST(frmTextInsert, LinkAreasAreMeasuredInTheDialogFont)
{
    TextBlock t;
    t.Control<QCheckBox>("chkLink")->setChecked(true);
    t.Set({{"txtLink", "3"}});
    // " 你好ab" is 1 + 2 + 2 + 1 + 1 = 7 GBK bytes, so its width is lrint(7 × CellWidth / 2).
    t.Type(QStringLiteral("Hello\n 你好ab"));
    t.Click("cmdSure");

    const QList<lw::HoterEntry> added = t.Added();
    ASSERT_EQ(added.size(), 2);
    // Every link item takes the font's line height, rounded to the nearest pixel.
    const int32_t height = int32_t(std::lrint(t.CellHeight()));
    EXPECT_GT(height, 0);
    for (const lw::HoterEntry &item : added) {
        EXPECT_EQ(item.NextPageID, 3);
        // Half a cell for every GBK byte, as the handheld's 6- and 12-pixel glyphs advance.
        EXPECT_EQ(item.Width, std::lrint(lw::GbkLength(item.Text) * t.CellWidth() / 2))
            << item.Text.toStdString();
        EXPECT_EQ(item.Height, height);
    }
    EXPECT_EQ(added[0].Y, 30);
    EXPECT_EQ(added[1].Y, 43);
    EXPECT_EQ(added[1].Text, QStringLiteral(" 你好ab"));
}

// Typed with real key events: Return in the text box makes a new line. The empty second line keeps
// its row, so "third" lands at 30 + 2 × 13 = 56.
TEST(frmTextInsert, TypedBlockWithEnterKeysBecomesItems)
{
    TextBlock t;
    QPlainTextEdit *box = t.Insert();
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("first"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("third"));
    EXPECT_TRUE(t.dialog->isVisible()); // Enter starts a new line, it does not press a button
    QTest::keyClick(t.Control("txtTop"), Qt::Key_Return);
    EXPECT_TRUE(t.dialog->isVisible());

    t.Click("cmdSure");
    const QList<lw::HoterEntry> added = t.Added();
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(added[0].Text, QStringLiteral("first"));
    EXPECT_EQ(added[1].Text, QStringLiteral("third"));
    EXPECT_EQ(added[1].Y, 56);
}

TEST(frmTextInsert, TextBoxIsSizedFromThePageTextArea)
{
    TextBlock t;
    t.Type(QStringLiteral("x"));
    // The text area is 240 − 5 − 5 = 230 by 160 − 30 − 5 = 125 handheld pixels, scaled to the
    // screen by the cell size over 12.
    const QSize area(std::lround(230 * t.CellWidth() / 12), std::lround(125 * t.CellHeight() / 12));
    EXPECT_EQ(t.Insert()->size(), area);

    // Margins as large as the page leave the smallest box.
    t.Set({{"txtLeft", "200"}, {"txtRight", "40"}, {"txtTop", "80"}, {"txtBottom", "90"}});
    // Left and right margins of 200 + 40 leave no width, and top and bottom of 80 + 90 exceed 160.
    // Either way the box falls to its 24 x 24 minimum.
    EXPECT_EQ(t.Insert()->size(), QSize(24, 24));

    // A margin that is not a number keeps the last size meanwhile.
    t.Set({{"txtLeft", "5"}, {"txtRight", "5"}, {"txtTop", "30"}, {"txtBottom", "5"}});
    // The defaults restore the first size before the non-number margins are tried.
    ASSERT_EQ(t.Insert()->size(), area);
    t.Set({{"txtRight", "5x"}});
    EXPECT_EQ(t.Insert()->size(), area);
    t.Set({{"txtBottom", ""}});
    EXPECT_EQ(t.Insert()->size(), area);
}

TEST(frmTextInsert, PageSizeThatIsNoNumberGivesTheSmallestBox)
{
    TextBlock t(QStringLiteral("?"), QString());
    t.Type(QStringLiteral("x"));
    EXPECT_EQ(t.Insert()->size(), QSize(24, 24));
    t.Click("cmdSure");
    EXPECT_TRUE(t.Added().isEmpty()); // no text area: line 0 already lies below it
}

TEST(frmTextInsert, RaisingTheLeftMarginNarrowsAndRewraps)
{
    TextBlock t;
    t.Type(Repeat(Qi, 30));
    const int before = t.Insert()->width();
    ASSERT_EQ(lw::LineLen(*t.Insert(), 0), 2 * 19);

    t.Set({{"txtLeft", "20"}});
    EXPECT_EQ(before - t.Insert()->width(), std::lround(15 * t.CellWidth() / 12));
    EXPECT_EQ(lw::LineLen(*t.Insert(), 0), 2 * 17);

    t.Click("cmdSure");
    const QList<lw::HoterEntry> added = t.Added();
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(added[0].X, 20);
    EXPECT_EQ(added[0].Text, Repeat(Qi, 17));
    EXPECT_EQ(added[1].Text, Repeat(Qi, 13));
}

struct Refusal
{
    const char *box;
    const char *name; // how the message names the box
    QString typed;
};

void PrintTo(const Refusal &r, std::ostream *os)
{
    *os << r.box;
}

class frmTextInsertRefuses : public ::testing::TestWithParam<Refusal>
{};

TEST_P(frmTextInsertRefuses, OkWithABoxThatIsNoNumber)
{
    // Each case puts one bad value into one box: empty, a word, an exponent, a number too large,
    // digits split by a blank, or a sign alone.
    const auto &[box, name, typed] = GetParam();
    TextBlock t;
    t.Type(QStringLiteral("a\nb"));
    t.Set({{box, typed}});

    t.Click("cmdSure");

    ASSERT_EQ(t.dialogs.calls().size(), 1);
    const lw::ScriptedDialogs::Call &message = t.dialogs.calls().first();
    EXPECT_EQ(message.kind, lw::ScriptedDialogs::Kind::Message);
    EXPECT_EQ(message.buttons, lw::Dialogs::Buttons::Ok);
    EXPECT_TRUE(message.prompt.contains(QLatin1String(name))) << message.prompt.toStdString();
    EXPECT_TRUE(t.dialog->isVisible());
    EXPECT_TRUE(t.Added().isEmpty());
    // The refusal leaves the dialog open, adds nothing, and moves the focus to the box it names.
    EXPECT_EQ(t.dialog->focusWidget(), t.Control(box));

    // With the box mended, the same block gives its two items.
    t.Set({{box, "7"}});
    t.Click("cmdSure");
    EXPECT_FALSE(t.dialog->isVisible());
    EXPECT_EQ(t.Added().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Boxes, frmTextInsertRefuses,
                         ::testing::Values(Refusal{"txtLeft", "Left Space", ""},
                                           Refusal{"txtRight", "RightSpace", "five"},
                                           Refusal{"txtTop", "Top Space", "3e1"},
                                           Refusal{"txtBottom", "BottmSpace", "99999999999"},
                                           Refusal{"txtSkip", "SpcBtwLine", "1 3"},
                                           Refusal{"txtLink", "PgLink", "-"}),
                         ::testing::PrintToStringParamName());

TEST(frmTextInsert, BackAndTheCloseBoxAddNothingAndEscIsIgnored)
{
    TextBlock back;
    back.Type(QStringLiteral("a\nb"));
    // Escape, in the text box or in a margin box, neither closes the dialog nor clears the typed
    // text.
    QTest::keyClick(back.Insert(), Qt::Key_Escape);
    QTest::keyClick(back.Control("txtLeft"), Qt::Key_Escape);
    EXPECT_TRUE(back.dialog->isVisible());
    EXPECT_EQ(back.Insert()->toPlainText(), QStringLiteral("a\nb"));
    back.Click("cmdCancel");
    EXPECT_FALSE(back.dialog->isVisible());
    EXPECT_EQ(back.dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(back.Added().isEmpty());

    TextBlock closed;
    closed.Type(QStringLiteral("a\nb"));
    closed.dialog->close();
    EXPECT_FALSE(closed.dialog->isVisible());
    EXPECT_TRUE(closed.Added().isEmpty());
}

// Margins that leave no room for a single character across the page refuse "O K ", naming
// the larger margin's box.
struct NoRoom
{
    // The case's name, used by PrintTo for the parameter name.
    const char *case_;
    Boxes boxes;
    const char *box;
    const char *name;
};

void PrintTo(const NoRoom &r, std::ostream *os)
{
    *os << r.case_;
}

class frmTextInsertNoRoom : public ::testing::TestWithParam<NoRoom>
{};

// The prompt must match in full, with the label name of the named box inserted.
TEST_P(frmTextInsertNoRoom, OkIsRefused)
{
    const NoRoom &c = GetParam();
    TextBlock t;
    t.Type(QStringLiteral("one\ntwo"));
    t.Set(c.boxes);
    t.Click("cmdSure");

    ASSERT_EQ(t.dialogs.calls().size(), 1);
    EXPECT_EQ(t.dialogs.calls()[0].prompt,
              QStringLiteral("“%1”太大，页面上放不下一个字，请填入小一些的数字。")
                  .arg(QLatin1String(c.name)));
    EXPECT_TRUE(t.dialog->isVisible());
    EXPECT_TRUE(t.Added().isEmpty());
    EXPECT_EQ(t.dialog->focusWidget(), t.Control(c.box));
}

// Right 300 is past a 240-pixel page. Left 230 leaves 240 − 230 − 5 = 5 pixels. Left 114 with
// right 115 leaves 11 pixels, one short of a character, and the larger margin, Right, is the one
// named.
INSTANTIATE_TEST_SUITE_P(
    Margins, frmTextInsertNoRoom,
    ::testing::Values(NoRoom{"RightBeyondThePage", {{"txtRight", "300"}}, "txtRight",
                             "RightSpace"},
                      NoRoom{"LeftNearlyThePage", {{"txtLeft", "230"}}, "txtLeft", "Left Space"},
                      NoRoom{"BothLeavingElevenPixels", {{"txtLeft", "114"}, {"txtRight", "115"}},
                             "txtRight", "RightSpace"}),
    ::testing::PrintToStringParamName());

TEST(frmTextInsert, OneCharacterOfRoomIsEnough)
{
    TextBlock t;
    // 240 − 114 − 114 = 12 pixels, exactly one CJK character.
    t.Set({{"txtLeft", "114"}, {"txtRight", "114"}}); // 12 pixels across
    t.Type(Qi);
    t.Click("cmdSure");
    EXPECT_TRUE(t.dialogs.calls().isEmpty());
    ASSERT_EQ(t.Added().size(), 1);
    EXPECT_EQ(t.Added()[0].Text, Qi);
}

// While typing, the message line names the display lines longer than the 63 bytes the handheld
// keeps.
TEST(frmTextInsert, MessageLineNamesTheLinesTheHandheldCuts)
{
    TextBlock t(QStringLiteral("434"), QStringLiteral("302"));
    auto *line = t.Control<QLabel>("lblMessage");
    EXPECT_TRUE(line->text().isEmpty());

    t.Type(QString(70, 'a') + "\nshort\n" + Repeat(Qi, 32) + "\n" + QString(63, 'b'));
    EXPECT_EQ(line->toolTip(), QStringLiteral("第1、3行超过63字节，将被截短"));
    EXPECT_FALSE(line->text().isEmpty());
    EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->width()); // shown whole

    // Narrower, the long line wraps into lines the handheld keeps whole.
    t.Set({{"txtRight", "200"}});
    // Right 200 leaves 434 − 5 − 200 = 229 pixels, at most 38 bytes per display line, so no line
    // exceeds 63 bytes and the message clears.
    EXPECT_TRUE(line->toolTip().isEmpty()) << line->toolTip().toStdString();
    EXPECT_TRUE(line->text().isEmpty());
}

TEST(frmTextInsert, ColourChooserWritesRgb)
{
    TextBlock t;
    auto *choose = t.Control("txtColor")->findChild<QAction *>(QStringLiteral("actChooseColor"));
    ASSERT_NE(choose, nullptr);
    t.dialogs.AnswerColor(QColor(200, 100, 0));
    choose->trigger();
    ASSERT_EQ(t.dialogs.calls().size(), 1);
    // The chooser starts from the box's default colour, 0,0,0.
    EXPECT_EQ(t.dialogs.calls()[0].initial, QColor(0, 0, 0));
    EXPECT_EQ(t.Control("txtColor")->text(), QStringLiteral("200,100,0"));
    EXPECT_EQ(choose->icon().pixmap(16, 16).toImage().pixelColor(7, 7), QColor(200, 100, 0));

    t.Type(QStringLiteral("x"));
    t.Click("cmdSure");
    ASSERT_EQ(t.Added().size(), 1);
    // The chosen colour, written into the box as "R,G,B", is the colour each new item takes.
    EXPECT_EQ(t.Added()[0].Color, QStringLiteral("200,100,0"));
}

} // namespace
