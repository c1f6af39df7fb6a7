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
                    GbkCase{"NonBmp", "\xF0\x9F\x98\x80" "x", QByteArray("?x")}),
    [](const testing::TestParamInfo<GbkCase> &info) { return info.param.name; });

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

TEST(Gbk, CallsStandAlone)
{
    // A lead byte cut off at the end of one call must not join the next call's bytes.
    EXPECT_EQ(GbkDecode(QByteArrayView("A\xD6")), QStringLiteral("A"));
    EXPECT_EQ(GbkDecode(QByteArrayView("\xD0")), QString());
    // A lone surrogate in one call does not pair with the next.
    QString high;
    high.append(QChar(0xD83D));
    GbkEncode(high);
    QString low;
    low.append(QChar(0xDE00));
    EXPECT_EQ(GbkEncode(low), QByteArray("?"));
}

} // namespace
} // namespace lw
