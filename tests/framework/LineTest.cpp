/*
 * Pins down equality and hashing of undirected line segments, which have to agree for Line to work
 * as a key in an unordered set. Equality compares end points in either order with a small
 * tolerance, while the hash is the length cut to an int.
 */
#include "framework/Line.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

using engine::Vector2;
using fw::Line;

namespace {

TEST(LineTest, SwappedEndPointsAreEqualAndHashAlike)
{
    // The ends differ by 3 and 4, so the length is 5.
    const Line ab({1.0f, 2.0f}, {4.0f, 6.0f});
    const Line ba({4.0f, 6.0f}, {1.0f, 2.0f});
    EXPECT_FLOAT_EQ(ab.Distance(), 5.0f);
    EXPECT_TRUE(Line::Equals(ab, ba));
    EXPECT_EQ(Line::GetHashCode(ab), 5);
    EXPECT_EQ(Line::GetHashCode(ab), Line::GetHashCode(ba));

    std::unordered_set<Line, Line::Hash, Line::Equal> roads{ab};
    EXPECT_FALSE(roads.insert(ba).second);
}

TEST(LineTest, EqualityUsesApproximateEndPoints)
{
    const Line base({0.0f, 0.0f}, {3.0f, 0.0f});
    const Line nearly({0.000001f, 0.0f}, {3.0f, 0.000001f});
    const Line sharesOneEnd({0.0f, 0.0f}, {3.0f, 1.0f});
    const Line sameEnds({0.0f, 0.0f}, {0.0f, 0.0f});
    EXPECT_TRUE(Line::Equals(base, nearly));
    EXPECT_FALSE(Line::Equals(base, sharesOneEnd));
    EXPECT_FALSE(Line::Equals(base, sameEnds));
    EXPECT_EQ(Line::GetHashCode(Line({0.0f, 0.0f}, {0.0f, 2.9f})), 2); // truncated
}

TEST(LineTest, HashOfAnOutOfRangeLengthIsDefined)
{
    const float big = std::numeric_limits<float>::max();
    // The length exceeds what an int can hold, and converting such a float directly is undefined,
    // so it must clamp; NaN must give 0.
    EXPECT_EQ(Line::GetHashCode(Line({-big, 0.0f}, {big, 0.0f})), std::numeric_limits<int>::max());
    EXPECT_EQ(Line::GetHashCode(Line({std::nanf(""), 0.0f}, {0.0f, 0.0f})), 0);
}

} // namespace
