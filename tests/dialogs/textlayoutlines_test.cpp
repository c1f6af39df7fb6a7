/*
 * Checks the display-line helpers against a QPlainTextEdit sized so that wrapping falls at a known
 * place. The fixture sets the box width from the font's advance of "一" so each display line holds
 * five such characters. The tests then check line counts, line start positions, line text, and
 * line lengths counted in GBK bytes. They also check how these results follow the cursor, the box
 * width and soft breaks.
 */
#include "platform/gbk.h"
#include "ui/textlayoutlines.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A borderless box without scroll bars, wide enough for exactly five "一" and half another.
class TextLayoutLines : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFont font(QStringLiteral("WenQuanYi Zen Hei Mono"));
        font.setPointSizeF(9);
        mBox.setFont(font);
        mBox.setFrameShape(QFrame::NoFrame);
        mBox.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        mBox.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // No frame, no scroll bars and a zero document margin make the text area exactly floor(cw
        // * 5.5) wide, so a sixth "一" never fits.
        mBox.document()->setDocumentMargin(0);
        const double cw = QFontMetricsF(font).horizontalAdvance(QStringLiteral("一"));
        mBox.resize(int(std::floor(cw * 5.5)), 200);
        // The wrap layout is only known once the box is shown and exposed, so each test starts
        // after this wait.
        mBox.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mBox));
    }

    QPlainTextEdit mBox;
};

TEST_F(TextLayoutLines, EmptyBoxHasOneEmptyLine)
{
    EXPECT_EQ(lw::LineCount(mBox), 1);
    // Asking for the start of a line past the last one gives -1, not the text length.
    EXPECT_EQ(lw::GetCharFromLine(mBox, 0), 0);
    EXPECT_EQ(lw::GetCharFromLine(mBox, 1), -1);
    EXPECT_EQ(lw::LineLen(mBox, 0), 0);
    EXPECT_EQ(lw::GetLine(mBox, 0), QString());
    EXPECT_EQ(lw::GetLine(mBox, 1), QString());
}

TEST_F(TextLayoutLines, WrappedLinesAreCountedOneByOne)
{
    mBox.setPlainText(QStringLiteral("一二三四五六七\nab"));
    ASSERT_EQ(lw::LineCount(mBox), 3);
    EXPECT_EQ(lw::GetLine(mBox, 0), QStringLiteral("一二三四五"));
    EXPECT_EQ(lw::GetLine(mBox, 1), QStringLiteral("六七"));
    EXPECT_EQ(lw::GetLine(mBox, 2), QStringLiteral("ab"));

    EXPECT_EQ(lw::GetCharFromLine(mBox, 0), 0);
    EXPECT_EQ(lw::GetCharFromLine(mBox, 1), 5);
    // The seven characters fill positions 0 to 6, the break takes position 7, so "ab" starts at 8.
    EXPECT_EQ(lw::GetCharFromLine(mBox, 2), 8); // the paragraph break counts one
    EXPECT_EQ(lw::GetCharFromLine(mBox, 3), -1);

    // Lengths are GBK bytes of the whole display line, whichever of its characters is named.
    EXPECT_EQ(lw::LineLen(mBox, 0), 10);
    // Position 4 is still inside "一二三四五", so the line is 10 bytes. Positions 5 to 7 fall on "六七"
    // (4 bytes), 8 to 10 on "ab" (2 bytes), and 11 or a negative position gives 0.
    EXPECT_EQ(lw::LineLen(mBox, 4), 10);
    EXPECT_EQ(lw::LineLen(mBox, 6), 4);
    EXPECT_EQ(lw::LineLen(mBox, 7), 4); // the break position belongs to its line
    EXPECT_EQ(lw::LineLen(mBox, 9), 2);
    EXPECT_EQ(lw::LineLen(mBox, 10), 2); // the end of the text
    EXPECT_EQ(lw::LineLen(mBox, 11), 0);
    EXPECT_EQ(lw::LineLen(mBox, -5), 0);

    EXPECT_EQ(lw::GetLineFromChar(mBox, 0), 0);
    EXPECT_EQ(lw::GetLineFromChar(mBox, 4), 0);
    EXPECT_EQ(lw::GetLineFromChar(mBox, 5), 1);
    EXPECT_EQ(lw::GetLineFromChar(mBox, 8), 2);
    // A position past the end of the text maps to the last line rather than failing.
    EXPECT_EQ(lw::GetLineFromChar(mBox, 100), 2);
}

TEST_F(TextLayoutLines, MinusOneNamesTheCursorLine)
{
    mBox.setPlainText(QStringLiteral("一二三四五六七"));
    QTextCursor cursor = mBox.textCursor();
    cursor.setPosition(6);
    mBox.setTextCursor(cursor);
    // Position 6 lies on the second display line, which starts at 5.
    EXPECT_EQ(lw::GetLineFromChar(mBox, -1), 1);
    EXPECT_EQ(lw::GetCharFromLine(mBox, -1), 5);
}

TEST_F(TextLayoutLines, LinesFollowTheBoxWidth)
{
    mBox.setPlainText(QStringLiteral("一二三四五六七"));
    ASSERT_EQ(lw::LineCount(mBox), 2);
    // At twice the width all seven characters fit on one line again, so the count is taken from
    // the current layout.
    mBox.resize(mBox.width() * 2, mBox.height());
    EXPECT_EQ(lw::LineCount(mBox), 1);
    EXPECT_EQ(lw::GetLine(mBox, 0), QStringLiteral("一二三四五六七"));
}

TEST_F(TextLayoutLines, SoftLineBreakEndsALineAndIsNotPartOfIt)
{
    mBox.setFocus();
    QTest::keyClicks(&mBox, QStringLiteral("ab"));
    // Shift+Return inserts a line separator inside the same paragraph, which still ends the
    // display line.
    QTest::keyClick(&mBox, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&mBox, QStringLiteral("cd"));
    ASSERT_EQ(lw::LineCount(mBox), 2);
    EXPECT_EQ(lw::GetLine(mBox, 0), QStringLiteral("ab"));
    EXPECT_EQ(lw::LineLen(mBox, 0), 2);
    EXPECT_EQ(lw::GetLine(mBox, 1), QStringLiteral("cd"));
}

TEST_F(TextLayoutLines, LineReadsBackThroughGbk)
{
    mBox.setPlainText(QStringLiteral("a\U0001F600b"));
    // The emoji has no GBK form and reads back as "?", so the line is 3 bytes.
    EXPECT_EQ(lw::GetLine(mBox, 0), QStringLiteral("a?b"));
    EXPECT_EQ(lw::LineLen(mBox, 0), 3);
}

} // namespace
