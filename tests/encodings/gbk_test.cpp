#include "platform/gbk.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

struct GbkCase
{
    const char *name;
    const char *utf8;
    QByteArray gbk;
};

void PrintTo(const GbkCase &c, std::ostream *os)
{
    *os << c.name;
}

class GbkEncodeTest : public testing::TestWithParam<GbkCase>
{};

TEST_P(GbkEncodeTest, EncodesAndMeasuresAlike)
{
    const GbkCase &c = GetParam();
    const QString text = QString::fromUtf8(c.utf8);
    EXPECT_EQ(GbkEncode(text), c.gbk);
    EXPECT_EQ(GbkLength(text), c.gbk.size());
    QByteArray appended("x");
    GbkAppend(appended, text);
    EXPECT_EQ(appended, "x" + c.gbk);
}

INSTANTIATE_TEST_SUITE_P(
    CodePage936, GbkEncodeTest,
    testing::Values(GbkCase{"Empty", "", QByteArray()},
                    GbkCase{"Ascii", "Hi, 1!", QByteArray("Hi, 1!")},
                    GbkCase{"Chinese", "\xE4\xB8\xAD\xE6\x96\x87", QByteArray("\xD6\xD0\xCE\xC4")},
                    GbkCase{"Mixed", "a\xE4\xB8\xAD" "b", QByteArray("a\xD6\xD0" "b")},
                    GbkCase{"IdeographicSpace", "\xE3\x80\x80", QByteArray("\xA1\xA1")},
                    GbkCase{"Euro", "\xE2\x82\xAC", QByteArray("\x80")},
                    GbkCase{"Lacking", "\xE0\xB8\x81", QByteArray("?")},
                    GbkCase{"Pinyin", "\xC3\xA9", QByteArray("\xA8\xA6")},
                    // U+F8F5 is 0xFF in code page 936, the book file's separator: never written.
                    GbkCase{"F8F5", "a\xEF\xA3\xB5" "b", QByteArray("a?b")},
                    // Outside the BMP: one "?" per character, not per UTF-16 unit.
                    GbkCase{"NonBmp", "\xF0\x9F\x98\x80" "x", QByteArray("?x")},
                    // Invisible characters GBK lacks are "?" too, never nothing.
                    GbkCase{"ZeroWidthSpace", "a\xE2\x80\x8B" "b", QByteArray("a?b")},
                    GbkCase{"ByteOrderMark", "\xE4\xB8\xAD\xEF\xBB\xBF", QByteArray("\xD6\xD0?")},
                    GbkCase{"SoftHyphen", "\xC2\xAD", QByteArray("?")},
                    GbkCase{"VariationSelector", "\xE4\xB8\xAD\xEF\xB8\x8F",
                            QByteArray("\xD6\xD0?")},
                    GbkCase{"TagCharacter", "\xF3\xA0\x80\x81" "x", QByteArray("?x")}),
    [](const testing::TestParamInfo<GbkCase> &info) { return info.param.name; });

// The text field shortening and the byte counts rely on it: no character vanishes.
TEST(Gbk, EveryCharacterTakesOneOrTwoBytes)
{
    for (char32_t c = 1; c < 0x110000; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue;
        // Built unit by unit: the UCS-4 and UTF-8 readers take a leading U+FEFF for a mark.
        const QString text = QChar::fromUcs4(c).operator QStringView().toString();
        const QByteArray bytes = GbkEncode(text);
        ASSERT_TRUE(bytes.size() == 1 || bytes.size() == 2) << std::hex << "U+" << unsigned(c);
        ASSERT_EQ(GbkLength(text), bytes.size()) << std::hex << "U+" << unsigned(c);
        ASSERT_FALSE(bytes.contains('\xFF')) << std::hex << "U+" << unsigned(c);
    }
}

TEST(Gbk, EmbeddedNulIsOneByte)
{
    EXPECT_EQ(GbkEncode(QStringView(u"a\0b", 3)), QByteArray("a\0b", 3));
}

TEST(Gbk, DecodeIsTheInverseForWhatGbkHas)
{
    const QString text = QString::fromUtf8("Leafwork \xE7\xBB\x98\xE6\x9C\xAC \xE2\x82\xAC\xE3\x80\x80.");
    EXPECT_EQ(GbkDecode(GbkEncode(text)), text);
    EXPECT_EQ(GbkDecode(QByteArrayView("plain")), QStringLiteral("plain"));
}

TEST(Gbk, BytesThatAreNotGbkDecodeAsReplacementCharacters)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"lead byte then a space", QByteArray("\x81 A"), QStringLiteral(u"\uFFFD A")},
        {"lead byte at the end", QByteArray("A\xD6"), QStringLiteral(u"A\uFFFD")},
        {"lead byte alone", QByteArray("\xD0"), QStringLiteral(u"\uFFFD")},
        {"pair then a lead byte", QByteArray("\xD6\xD0\xD6"), QStringLiteral(u"\u4E2D\uFFFD")},
        {"whole pair at the end", QByteArray("a\xD6\xD0"), QStringLiteral(u"a\u4E2D")},
        {"0x80 is the euro sign", QByteArray("\x80"), QStringLiteral(u"\u20AC")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GbkDecode(c.bytes), c.text) << c.name;
        // Each is written back as "?" in its place.
        EXPECT_EQ(GbkEncode(c.text).size(), c.text.size() + c.text.count(QChar(0x4E2D))) << c.name;
    }
}

TEST(Gbk, CallsStandAlone)
{
    // A lead byte cut off at the end of one call must not join the next call's bytes.
    EXPECT_EQ(GbkDecode(QByteArrayView("A\xD6")) + GbkDecode(QByteArrayView("\xD0")),
              QStringLiteral(u"A\uFFFD\uFFFD"));
    // A lone surrogate in one call does not pair with the next; each is a "?".
    QString high;
    high.append(QChar(0xD83D));
    EXPECT_EQ(GbkEncode(high), QByteArray("?"));
    QString low;
    low.append(QChar(0xDE00));
    EXPECT_EQ(GbkEncode(low), QByteArray("?"));
    EXPECT_EQ(GbkLength(QStringLiteral("a") + high), 2);
}

} // namespace
} // namespace lw
