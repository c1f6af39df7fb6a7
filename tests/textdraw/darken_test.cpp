/*
 * Checks DarkenedColour, which takes each 5-bit channel of a BGR555 value to 3 * c / 4 rounded
 * down and clears bit 15. Channel cases, named colours and an exhaustive comparison with
 * ExpectedPicture::Darken cover it.
 */
#include "engine/common/textdraw.h"
#include "tests/textdraw/testpage.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

struct ComponentCase
{
    int in;
    int out;
};

class DarkenComponent : public ::testing::TestWithParam<ComponentCase>
{
};

// Each of red, green and blue becomes 3 * c / 4 on its own.
TEST_P(DarkenComponent, ScalesEachComponentAlone)
{
    const auto [in, out] = GetParam();
    // Shifts 0, 5 and 10 place the value in red, green and blue.
    for (const int shift : {0, 5, 10}) {
        EXPECT_EQ(DarkenedColour(uint16_t(in << shift)), out << shift) << shift;
        // Bit 15 set gives the same result, since it is cleared.
        EXPECT_EQ(DarkenedColour(uint16_t(in << shift | 0x8000)), out << shift) << shift;
    }
}

// 3 * 31 / 4 = 23.25 gives 23; 3 * 1 / 4 gives 0.
INSTANTIATE_TEST_SUITE_P(FromTheTable, DarkenComponent,
                         ::testing::Values(ComponentCase{31, 23}, ComponentCase{30, 22},
                                           ComponentCase{24, 18}, ComponentCase{16, 12},
                                           ComponentCase{8, 6}, ComponentCase{4, 3},
                                           ComponentCase{3, 2}, ComponentCase{2, 1},
                                           ComponentCase{1, 0}, ComponentCase{0, 0}));

TEST(Darken, NamedColours)
{
    // White: 31 becomes 23 in each channel, and 23 | 23 << 5 | 23 << 10 = 0x5EF7.
    EXPECT_EQ(DarkenedColour(0x7FFF), 0x5EF7);
    EXPECT_EQ(DarkenedColour(0x7C1F), 0x5C17);
    // Each channel 1 goes to 0 and bit 15 is cleared, leaving black.
    EXPECT_EQ(DarkenedColour(0x8421), 0x0000);
}

// The packed arithmetic equals the component formula for every 16-bit value.
TEST(Darken, MatchesTheFormulaForEveryValue)
{
    for (uint32_t p = 0; p <= 0xFFFF; ++p)
        ASSERT_EQ(DarkenedColour(uint16_t(p)), test::ExpectedPicture::Darken(uint16_t(p))) << p;
}

} // namespace
} // namespace lw
