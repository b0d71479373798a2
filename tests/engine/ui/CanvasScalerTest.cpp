/*
 * Checks how a canvas maps its reference units to output pixels, first as a screen overlay scaled
 * by CanvasScaler and then as an object placed in the world. UITestScene supplies a scene with
 * canvas and scaler for a given output size. The tests lay out RectTransforms below the canvas and
 * compare their ScreenRect in pixels, so scale factor, anchors, pivots and object scale are
 * checked together.
 */
#include "engine/ui/CanvasScaler.h"
#include "engine/core/Errors.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::RectTransform;
using rs::test::UITestScene;

namespace {

// One output size with its expected scale. A match of 0 follows the width, 1 the height, and
// values between blend the two.
struct OutputCase {
    int width;
    int height;
    float match;
    float expectedScale;
};

class CanvasScalerTest : public testing::TestWithParam<OutputCase> {};

// A panel anchored to the top-right corner with a child stretched over its
// left half keeps its place relative to the output at any size.
TEST_P(CanvasScalerTest, LayoutScalesWithTheOutput)
{
    const OutputCase c = GetParam();
    UITestScene ui(c.width, c.height);
    ui.scaler->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(ui.canvas->ScaleFactor(), c.expectedScale, 1e-4f);

    engine::GameObject* panel = ui.scene.CreateGameObject("panel", ui.canvasObject);
    auto* rt = panel->AddComponent<RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetAnchoredPosition({-20, -10});
    rt->SetSizeDelta({200, 100});
    engine::GameObject* half = ui.scene.CreateGameObject("half", panel);
    auto* halfRt = half->AddComponent<RectTransform>();
    halfRt->SetAnchors({0, 0}, {0.5f, 1});
    // The size delta is added to the span between the anchors, so zero fills exactly the left
    // half.
    halfRt->SetSizeDelta({0, 0});

    const float s = c.expectedScale;
    const Rect r = rt->ScreenRect();
    // With s = 2 on 1600 x 1200 the right edge is at 1600 - 40 = 1560. The offset of -10 points
    // down from the top edge and becomes y = +20, as screen y grows downwards.
    EXPECT_NEAR(r.XMax(), c.width - 20 * s, 1e-3f);
    EXPECT_NEAR(r.y, 10 * s, 1e-3f);
    EXPECT_NEAR(r.width, 200 * s, 1e-3f);
    EXPECT_NEAR(r.height, 100 * s, 1e-3f);
    const Rect h = halfRt->ScreenRect();
    EXPECT_NEAR(h.x, r.x, 1e-3f);
    EXPECT_NEAR(h.width, r.width * 0.5f, 1e-3f);
    EXPECT_NEAR(h.height, r.height, 1e-3f);

    // Scaling the panel's object scales its children about its pivot.
    panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    const Rect scaled = halfRt->ScreenRect();
    // The pivot is the panel's right edge, so XMax stays and the left edge moves in by half the
    // width. The child, half of the halved panel, is left with a quarter.
    EXPECT_NEAR(scaled.x, r.XMax() - r.width * 0.5f, 1e-3f);
    EXPECT_NEAR(scaled.width, r.width * 0.25f, 1e-3f);
}

// For 1600 x 600 with a match of 0.5 the result is 2^0.5 * 1^0.5 = 1.414, not the plain average of
// 1.5.
INSTANTIATE_TEST_SUITE_P(Outputs, CanvasScalerTest,
                         testing::Values(OutputCase{800, 600, 0.0f, 1.0f}, OutputCase{1600, 1200, 0.0f, 2.0f},
                                         OutputCase{1600, 600, 1.0f, 1.0f},
                                         // Half way between ×2 on width and ×1 on height, in logarithms.
                                         OutputCase{1600, 600, 0.5f, 1.41421356f}));

TEST(CanvasScalerTest, ConstantPixelSizeAndBadFactors)
{
    UITestScene ui(1024, 768);
    ui.scaler->SetScaleMode(engine::EScaleMode::ConstantPixelSize);
    ui.scaler->SetScaleFactor(1.5f);
    EXPECT_FLOAT_EQ(ui.canvas->ScaleFactor(), 1.5f);
    EXPECT_THROW(ui.scaler->SetScaleFactor(0.0f), engine::ArgumentOutOfRangeError);
    // Still divides by 1.5, so the rejected zero has not replaced the earlier factor.
    EXPECT_FLOAT_EQ(ui.canvas->ReferenceSize().x, 1024 / 1.5f);
    ui.scaler->SetScaleMode(engine::EScaleMode::ScaleWithScreenSize);
    // An output without any size has no usable ratio or logarithm, so the factor falls back to 1.
    EXPECT_FLOAT_EQ(ui.scaler->ScaleFactorFor(0, 0), 1.0f);
}

} // namespace

namespace {

TEST(WorldSpaceCanvasTest, ReferenceUnitsFollowTheCanvasTransformAndTheView)
{
    UITestScene ui(800, 600); // no camera: world −5..5 high, 60 pixels per unit
    ui.canvas->SetRenderMode(engine::ERenderMode::WorldSpace);
    ui.canvas->SetWorldSize({200, 100});
    ui.canvasObject->GetTransform().SetPosition({1, 0, 0});
    ui.canvasObject->GetTransform().SetLocalScale({0.01f, 0.01f, 1}); // 2 × 1 world units
    engine::GameObject* all = ui.scene.CreateGameObject("all", ui.canvasObject);
    auto* rt = all->AddComponent<RectTransform>();
    rt->Stretch();
    const Rect r = rt->ScreenRect();
    // Half of 800 plus one world unit of 60 pixels is 460. The width is 200 * 0.01 * 60 = 120.
    EXPECT_NEAR(r.Center().x, 460.0f, 1e-3f);
    EXPECT_NEAR(r.Center().y, 300.0f, 1e-3f);
    EXPECT_NEAR(r.width, 120.0f, 1e-3f);
    EXPECT_NEAR(r.height, 60.0f, 1e-3f);
    // The way back gives reference units counted from a corner of the canvas, so its centre is
    // (100, 50), half of the world size set above.
    const engine::Vector2 back = ui.canvas->ScreenToCanvas({460.0f, 300.0f});
    EXPECT_NEAR(back.x, 100.0f, 1e-3f);
    EXPECT_NEAR(back.y, 50.0f, 1e-3f);
}

} // namespace
