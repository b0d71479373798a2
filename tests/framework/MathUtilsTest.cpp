/*
 * Tests the choice of one sprite out of a ring of evenly spaced directions, together with the
 * signed angle left over. Hand-worked cases fix the orientation and the sign, a sweep checks the
 * same relation for several ring sizes, and the last test covers an empty list and directions that
 * are not finite.
 */
#include "framework/MathUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using engine::Vector2;
using fw::MathUtils;

namespace {

// Clockwise from up, so entry i stands for i * 45 degrees.
const std::vector<std::string> kEight{"N", "NE", "E", "SE", "S", "SW", "W", "NW"};

// The direction `degrees` clockwise from up.
Vector2 Clockwise(float degrees)
{
    // Sine gives x and cosine gives y because the angle starts at up: 90 degrees becomes (1, 0),
    // which is right.
    const float r = degrees * engine::DEG2RAD;
    return {std::sin(r), std::cos(r)};
}

TEST(MathUtilsTest, PicksTheSpriteOfTheNearestDirection)
{
    struct Case {
        Vector2 direction;
        int index;
        float angleLeft;
    };
    // The leftover is the asked angle minus the chosen one. 300 degrees is nearest to 315, entry
    // 7, and leaves -15; 350 wraps round to entry 0 and leaves -10.
    const Case cases[] = {
        {{0.0f, 1.0f}, 0, 0.0f},       {{1.0f, 0.0f}, 2, 0.0f},        {{0.0f, -1.0f}, 4, 0.0f},
        {{-1.0f, 0.0f}, 6, 0.0f},      {Clockwise(350.0f), 0, -10.0f}, {Clockwise(10.0f), 0, 10.0f},
        {Clockwise(100.0f), 2, 10.0f}, {Clockwise(200.0f), 4, 20.0f},  {Clockwise(300.0f), 7, -15.0f},
        {{3.0f, 3.0f}, 1, 0.0f}, // not normalised
        {{0.0f, 0.0f}, 0, 0.0f}, // no direction: up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction.x) + "," + std::to_string(c.direction.y));
        int index = -1;
        const auto [sprite, angleLeft] = MathUtils::GetClosestAngleSprite(kEight, c.direction, index);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(sprite, kEight[static_cast<std::size_t>(c.index)]);
        EXPECT_NEAR(angleLeft, c.angleLeft, 1e-3f);
        EXPECT_EQ(MathUtils::GetClosestAngleSprite(kEight, c.direction).first, sprite);
    }
}

TEST(MathUtilsTest, LeftoverStaysWithinHalfAStepAllRoundTheCircle)
{
    for (int n : {1, 2, 4, 8, 16}) {
        // Each sprite is its own index, so the returned sprite and the reported index can be
        // compared directly.
        std::vector<int> sprites(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            sprites[static_cast<std::size_t>(i)] = i;
        }
        // Half of the 360 / n step: 22.5 degrees for 8 sprites, 180 for a single one.
        const float half = 180.0f / static_cast<float>(n);
        for (float deg = 0.0f; deg < 360.0f; deg += 0.7f) {
            int index = -1;
            const auto [sprite, angleLeft] = MathUtils::GetClosestAngleSprite(sprites, Clockwise(deg), index);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, n);
            EXPECT_EQ(sprite, index);
            EXPECT_LE(std::fabs(angleLeft), half + 1e-3f) << n << " sprites at " << deg;
            // The chosen direction plus the leftover is the asked one.
            const float back = std::fmod(static_cast<float>(index) * 360.0f / n + angleLeft + 360.0f, 360.0f);
            // The remainder measures the difference round the circle, so 359.99 and 0 count as
            // close.
            EXPECT_NEAR(std::remainder(back - deg, 360.0f), 0.0f, 1e-2f) << n << " sprites at " << deg;
        }
    }
}

TEST(MathUtilsTest, BadInputsFailOrFallBackToUp)
{
    const std::vector<int> none;
    EXPECT_THROW(MathUtils::GetClosestAngleSprite(none, Vector2{1.0f, 0.0f}), engine::IndexOutOfRangeError);
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(MathUtils::GetClosestAngle(8, Vector2{inf, 1.0f}).index, 0);
    EXPECT_EQ(MathUtils::GetClosestAngle(8, Vector2{std::nanf(""), 1.0f}).index, 0);
}

} // namespace
