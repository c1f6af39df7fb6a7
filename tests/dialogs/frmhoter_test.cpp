#include "model/book.h"
#include "ui/frmhoter.h"

#include "layoutcheck.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

const lw::HoterEntry Original{10, 20, 30, 40, 2, QStringLiteral("255,0,0"), QStringLiteral("old")};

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
// command does.
class BookItemEditor : public lw::frmHoter
{
public:
    BookItemEditor(lw::Book &book, int page, int item)
        : lw::frmHoter(book.Pages[page].Hoters[item])
    {
        connect(this, &QDialog::accepted, this,
                [&book, page, item, this] { book.Pages[page].Hoters[item] = Item(); });
    }
};

QLineEdit *Box(const QWidget &dialog, const char *name)
{
    auto *box = dialog.findChild<QLineEdit *>(QLatin1String(name));
    EXPECT_NE(box, nullptr) << name;
    return box;
}

void Fill(const QWidget &dialog, const char *name, const QString &text)
{
    QLineEdit *box = Box(dialog, name);
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

void Click(const QWidget &dialog, const char *name)
{
    auto *button = dialog.findChild<QPushButton *>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST(frmHoter, ShowsTheItemAndItsControls)
{
    lw::Book book = BookWithItem();
    book.Pages[1].Hoters[1].X = -7;
    BookItemEditor dialog(book, 1, 1);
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
    BookItemEditor dialog(book, 1, 1);
    dialog.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.size(), QSize(215, 209)); // 3225 x 3135 twips
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(lw::LayoutProblems(dialog), "");
}

// One number box gets the typed text; every other box gets a new value. The box that does not
// convert keeps its field, the rest are written.
struct NumberCase
{
    const char *name;
    const char *box;
    QString typed;
    std::optional<int32_t> stored; // none: the field keeps its old value
};

void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << c.name;
}

class frmHoterNumbers : public ::testing::TestWithParam<NumberCase>
{};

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

TEST_P(frmHoterNumbers, OkWritesEachConvertibleBox)
{
    const NumberCase &c = GetParam();
    lw::Book book = BookWithItem();
    BookItemEditor dialog(book, 1, 1);
    dialog.open();

    const char *numberBoxes[] = {"txtNextPage", "txtX", "txtY", "txtWidth", "txtHeight"};
    lw::HoterEntry expected = Original;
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
    Fill(dialog, "txtColor", QStringLiteral("no colour"));
    Fill(dialog, "txtText", QStringLiteral("  new text "));
    expected.Color = QStringLiteral("no colour");
    expected.Text = QStringLiteral("  new text ");

    Click(dialog, "cmdOK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(book.Pages[1].Hoters[1], expected);
    EXPECT_EQ(book.Pages[1].Hoters[0], lw::HoterEntry{});
    EXPECT_EQ(book.Pages[1].HoterCount, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, frmHoterNumbers,
    ::testing::Values(NumberCase{"HalfGoesDownToEven", "txtX", QStringLiteral("12.5"), 12},
                      NumberCase{"HalfGoesUpToEven", "txtX", QStringLiteral("13.5"), 14},
                      NumberCase{"EmptiedBoxKeepsItsField", "txtX", QStringLiteral(""),
                                 std::nullopt},
                      NumberCase{"BlanksAroundANegative", "txtY", QStringLiteral(" -4 "), -4},
                      NumberCase{"WordKeepsItsField", "txtY", QStringLiteral("abc"),
                                 std::nullopt},
                      NumberCase{"Beyond32BitsKeepsItsField", "txtWidth",
                                 QStringLiteral("2147483648"), std::nullopt},
                      NumberCase{"Smallest32BitNumber", "txtWidth",
                                 QStringLiteral("-2147483648"), INT32_MIN},
                      NumberCase{"ExponentKeepsItsField", "txtHeight", QStringLiteral("1e3"),
                                 std::nullopt},
                      NumberCase{"TargetBeyondTheLastPage", "txtNextPage", QStringLiteral("99"),
                                 99},
                      NumberCase{"SignAloneKeepsItsField", "txtNextPage", QStringLiteral("-"),
                                 std::nullopt}),
    [](const ::testing::TestParamInfo<NumberCase> &info) { return info.param.name; });

TEST(frmHoter, EnterPressesOk)
{
    lw::Book book = BookWithItem();
    BookItemEditor dialog(book, 1, 1);
    dialog.open();
    Fill(dialog, "txtX", QString());
    Fill(dialog, "txtText", QStringLiteral("typed"));
    QTest::keyClick(Box(dialog, "txtText"), Qt::Key_Return);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    lw::HoterEntry expected = Original;
    expected.Text = QStringLiteral("typed");
    EXPECT_EQ(book.Pages[1].Hoters[1], expected);
}

enum class Leave { Back, Escape, CloseBox };

void PrintTo(Leave leave, std::ostream *os)
{
    *os << (leave == Leave::Back ? "Back" : leave == Leave::Escape ? "Escape" : "CloseBox");
}

class frmHoterLeave : public ::testing::TestWithParam<Leave>
{};

TEST_P(frmHoterLeave, WritesNothing)
{
    lw::Book book = BookWithItem();
    const lw::Book before = book;
    BookItemEditor dialog(book, 1, 1);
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
    {
        BookItemEditor dialog(book, 1, 1);
        dialog.open();
        Fill(dialog, "txtY", QStringLiteral("5"));
        Click(dialog, "cmdOK");
    }
    BookItemEditor again(book, 1, 1);
    again.open();
    EXPECT_EQ(Box(again, "txtY")->text(), QStringLiteral("5"));
}

} // namespace
