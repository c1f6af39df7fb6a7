/*
 * Checks DrawPageTexts, which draws a page entry's text items onto a raster record using the glyph
 * table loaded from the ZIMO resource. When any input is shorter than its headers, it returns
 * false and leaves the raster untouched. Page entries and rasters come from the test fixtures, and
 * the drawn pixels are compared with an ExpectedPicture stamped glyph by glyph.
 */
#include "engine/common/pagetexts.h"
#include "engine/common/textdraw.h"
#include "platform/resources.h"
#include "tests/engine/bookfixture.h"
#include "tests/textdraw/testpage.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lw {
namespace {

using test::ExpectedPicture;
using test::FixtureItem;

QByteArray Bytes(const std::vector<uint8_t> &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

QByteArray PageEntry(const std::vector<FixtureItem> &items)
{
    test::FixturePage page;
    page.items = items;
    return Bytes(test::PageEntryBytes(page));
}

QByteArray Raster(int width, int height, uint16_t fill)
{
    return Bytes(test::RasterRecord(uint16_t(width), uint16_t(height),
                                    std::vector<uint16_t>(size_t(width * height), fill)));
}

std::vector<uint16_t> Pixels(const QByteArray &raster)
{
    // Every pixel after the 4-byte width and height header, read as little-endian 16-bit values.
    std::vector<uint16_t> pixels(size_t((raster.size() - 4) / 2));
    qFromLittleEndian<quint16>(raster.constData() + 4, qsizetype(pixels.size()), pixels.data());
    return pixels;
}

class PageTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mTable = LoadResource(QStringLiteral("ZIMO")).value_or(QByteArray());
        // Without the whole glyph table no test can go on; a failure here stops each test.
        ASSERT_EQ(mTable.size(), 385932);
    }
    const uint8_t *table() const { return reinterpret_cast<const uint8_t *>(mTable.constData()); }

    QByteArray mTable;
};

// Items are drawn in record order: a later item's ink covers, and its shadow darkens again,
// what an earlier item left.
TEST_F(PageTexts, DrawsEveryItemInRecordOrder)
{
    // The third item starts below the 20-row raster and the fourth has no text, so neither leaves
    // a mark.
    const std::vector<FixtureItem> items = {{2, 1, 0, 0, 0, 0x001F, "AB"},
                                            {3, 2, 0, 0, 0, 0x03E0, "\xD6\xD0"},
                                            {0, 30, 0, 0, 0, 0x7C00, "out of sight"},
                                            {1, 14, 0, 0, 0, 0x7C00, ""}};
    QByteArray raster = Raster(40, 20, 0x7FFF);
    ASSERT_TRUE(DrawPageTexts(raster, PageEntry(items), mTable));

    ExpectedPicture expected(40, 20, 0x7FFF);
    expected.stamp(table(), "A", 2, 1, 0x001F);
    // The second letter starts 6 pixels to the right of the first.
    expected.stamp(table(), "B", 8, 1, 0x001F);
    expected.stamp(table(), "\xD6\xD0", 3, 2, 0x03E0);
    EXPECT_EQ(Pixels(raster), expected.pixels());
    // Shadows of the second item fall on the first one's shadows: darkened twice.
    int twice = 0;
    for (const uint16_t pixel : Pixels(raster))
        twice += pixel == ExpectedPicture::Darken(0x5EF7);
    EXPECT_GT(twice, 0);
}

TEST_F(PageTexts, RefusesBytesShorterThanTheirHeaders)
{
    const QByteArray entry = PageEntry({{0, 0, 0, 0, 0, 0x001F, "A"}});
    const QByteArray raster = Raster(10, 10, 0x7FFF);
    const struct
    {
        const char *name;
        QByteArray raster, entry, table;
    } cases[] = {
        {"raster", raster.left(raster.size() - 1), entry, mTable},
        {"raster header", raster.left(3), entry, mTable},
        {"entry", raster, entry.left(entry.size() - 1), mTable},
        {"entry header", raster, entry.left(7), mTable},
        {"table", raster, entry, mTable.left(mTable.size() - 1)},
        {"table header", raster, entry, mTable.left(9)},
    };
    for (const auto &c : cases) {
        QByteArray drawn = c.raster;
        // Each short input is refused, and the raster stays exactly as given.
        EXPECT_FALSE(DrawPageTexts(drawn, c.entry, c.table)) << c.name;
        EXPECT_EQ(drawn, c.raster) << c.name;
    }
    // A 0 x 0 raster is valid: drawing succeeds and changes nothing.
    QByteArray empty = Raster(0, 0, 0);
    EXPECT_TRUE(DrawPageTexts(empty, entry, mTable));
    EXPECT_EQ(empty, Raster(0, 0, 0));
}

} // namespace
} // namespace lw
