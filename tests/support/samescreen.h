#pragma once
// Two handheld screens (240 x 160 BGR555 values) compared for a readable failure: how many
// pixels differ, and the first of them.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace lw::test {

inline ::testing::AssertionResult SameScreen(const std::vector<uint16_t> &actual,
                                             const std::vector<uint16_t> &expected)
{
    constexpr int Width = 240;
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "screen sizes differ";
    int differing = 0;
    int first = -1;
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i]) {
            if (first < 0)
                first = int(i);
            ++differing;
        }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " pixels differ, first at (" << first % Width << ", " << first / Width
           << "): " << std::hex << actual[std::size_t(first)] << " instead of "
           << expected[std::size_t(first)];
}

} // namespace lw::test
