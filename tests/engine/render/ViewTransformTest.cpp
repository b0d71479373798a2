/*
 * Checks the mapping between world units, with y up, and output pixels, with y down. Each table
 * case maps a world point to the screen and maps the result back, so the two directions are
 * checked against each other as well as against fixed numbers.
 */
#include "engine/render/ViewTransform.h"

#include <gtest/gtest.h>

using engine::Vector2;
using engine::ViewTransform;

struct ViewCase {
    int width;
    int height;
    Vector2 world;
    Vector2 screen;
};

class ViewTransformTest : public testing::TestWithParam<ViewCase> {};

// Centre (3, −2), half-height 5, at two output sizes.
TEST_P(ViewTransformTest, MapsWorldToScreenAndBack)
{
    const ViewCase& c = GetParam();
    // Pixels per unit are height / (2 × half-height). At 800×600 that is 600 / 10 = 60, so (4,
    // −1), one unit right of and above the centre, lands at (400 + 60, 300 − 60).
    const ViewTransform view({{3.0f, -2.0f}, 5.0f, c.width, c.height});
    const Vector2 screen = view.WorldToScreen(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(screen.y, c.screen.y, 1e-3f);
    const Vector2 back = view.ScreenToWorld(screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(TwoSizes, ViewTransformTest,
                         testing::Values(
                             // 200×100: 10 pixels per unit.
                             ViewCase{200, 100, {3, -2}, {100, 50}}, ViewCase{200, 100, {3, 3}, {100, 0}},
                             ViewCase{200, 100, {-7, -7}, {0, 100}},
                             // 800×600: 60 pixels per unit.
                             ViewCase{800, 600, {3, -2}, {400, 300}}, ViewCase{800, 600, {4, -1}, {460, 240}},
                             ViewCase{800, 600, {3, -7}, {400, 600}}));

TEST(ViewTransformTest, VisibleWorldFollowsTheOutputAspect)
{
    const ViewTransform view({{1.0f, 1.0f}, 2.0f, 300, 100});
    // 100 / (2 × 2) = 25. The width follows from the aspect, 4 × 300 / 100 = 12, and the
    // lower-left corner is (1 − 6, 1 − 2).
    EXPECT_FLOAT_EQ(view.PixelsPerUnit(), 25.0f);
    const engine::Rect visible = view.VisibleWorld();
    EXPECT_FLOAT_EQ(visible.x, -5.0f);
    EXPECT_FLOAT_EQ(visible.y, -1.0f);
    EXPECT_FLOAT_EQ(visible.width, 12.0f);
    EXPECT_FLOAT_EQ(visible.height, 4.0f);
}
