/*
 * Checks the float to int32 conversion at plain values, around both ends of the range, and for the
 * infinities and NaN, which becomes 0.
 */
#include "engine/core/SaturatingCast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(SaturatingCastTest, WholeFloatsConvertAndOutOfRangeHoldsAtTheEnds)
{
    // As a float this would round up to 2147483648, so the last float that fits is 128 lower, at
    // 2147483520.
    constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();
    const struct {
        float value;
        std::int32_t expected;
    } cases[] = {
        {0.0f, 0},
        {-0.0f, 0},
        {250.0f, 250},
        {-1500.0f, -1500},
        // The largest float below 2^31 still fits.
        {2147483520.0f, 2147483520},
        {2147483648.0f, MAX},
        {1e12f, MAX},
        {std::numeric_limits<float>::infinity(), MAX},
        {-2147483648.0f, MIN},
        {-1e12f, MIN},
        {-std::numeric_limits<float>::infinity(), MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::SaturatingToInt32(c.value), c.expected) << c.value;
    }
}

} // namespace
