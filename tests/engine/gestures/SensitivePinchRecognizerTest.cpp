/*
 * These tests cover a two-finger pinch that starts as soon as both fingers are down, with no
 * distance to pass first. The fixture subscribes before any step, so seen holds the notifications
 * from the very first frame. Most tests land two fingers 100 pixels apart and then change one
 * thing: positions, the set of fingers or the required count. The last one uses a wheel frame
 * without fingers.
 */
#include "engine/gestures/SensitivePinchRecognizer.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::EGestureRecognitionState;
using engine::Finger;
using engine::GestureFrame;
using engine::SensitivePinchGesture;
using engine::Vector2;
using S = EGestureRecognitionState;

GestureFrame Touches(std::vector<Finger> fingers)
{
    GestureFrame f;
    f.fingers = std::move(fingers);
    f.touch = true;
    f.deltaTime = 1.0f / 60.0f;
    return f;
}

class SensitivePinchRecognizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pinch = scene.CreateGameObject("Map")->AddComponent<engine::SensitivePinchRecognizer>();
        pinch->OnPinch().Subscribe([this](const SensitivePinchGesture& g) { seen.push_back(g); });
    }

    // Two fingers that went down at (100, 100) and (200, 100), now at a and b.
    void Step(Vector2 a, Vector2 b, bool down = false)
    {
        // The ids 1 and 2 and the start points stay the same from call to call, so successive
        // calls read as one pair of fingers moving.
        pinch->Step(Touches({{1, a, {100, 100}, down}, {2, b, {200, 100}, down}}));
    }

    engine::Scene scene;
    // Points at the component on the object in scene; the fixture does not delete it.
    engine::SensitivePinchRecognizer* pinch = nullptr;
    std::vector<SensitivePinchGesture> seen;
};

TEST_F(SensitivePinchRecognizerTest, StartsAsTheSecondFingerLandsWithTheMidpointAndGap)
{
    Step({100, 100}, {200, 100}, true);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].State, S::Started);
    EXPECT_EQ(seen[0].StartPosition, (Vector2{150, 100}));
    EXPECT_EQ(seen[0].Position, (Vector2{150, 100}));
    EXPECT_FLOAT_EQ(seen[0].Gap, 100.0f);
    EXPECT_FLOAT_EQ(seen[0].Delta, 0.0f);
    EXPECT_EQ(pinch->RequiredFingerCount(), 2);
}

// What a frame after the start delivers: any gap change above 0.001 pixels,
// and any move of the midpoint even at the same gap (a two-finger pan). The
// below-tolerance case moves each finger by 2^-11 px, which floats hold
// exactly, so the midpoint stays exactly where it was.
struct StepCase {
    // Becomes the end of the generated test name, so it must be unique among the cases and made of
    // letters and digits.
    const char* name;
    Vector2 a, b;
    bool notified;
    float delta;
    Vector2 deltaMove;
};

class SensitivePinchStepTest : public SensitivePinchRecognizerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SensitivePinchStepTest, NotifiesOnTheSmallestChange)
{
    const StepCase& c = GetParam();
    Step({100, 100}, {200, 100}, true);
    Step(c.a, c.b);
    // The state moves on even when the change is too small to notify, so listeners may miss the
    // first InProgress frame while State() already shows it.
    EXPECT_EQ(pinch->State(), S::InProgress);
    ASSERT_EQ(seen.size(), c.notified ? 2u : 1u);
    if (c.notified) {
        EXPECT_EQ(seen[1].State, S::InProgress);
        EXPECT_NEAR(seen[1].Delta, c.delta, 1e-4f);
        EXPECT_NEAR(seen[1].DeltaMove.x, c.deltaMove.x, 1e-4f);
        EXPECT_NEAR(seen[1].DeltaMove.y, c.deltaMove.y, 1e-4f);
        // The starting gap is 100, so the expected gap follows from the delta: ApartByTen has 205
        // - 95 = 110. The tolerance is wider here because floats are coarser near 100 than near 0.
        EXPECT_NEAR(seen[1].Gap, 100.0f + c.delta, 1e-3f);
    }
}

// PanTogether keeps the gap at 100 but takes the midpoint from (150, 100) to (160, 90), hence
// delta 0 and deltaMove (10, -10).
INSTANTIATE_TEST_SUITE_P(
    Steps, SensitivePinchStepTest,
    ::testing::Values(StepCase{"Still", {100, 100}, {200, 100}, false, 0.0f, {}},
                      // Half a thousandth each way: the gap grows 0.001, not more.
                      StepCase{"BelowTolerance", {99.99951171875f, 100}, {200.00048828125f, 100}, false, 0.0f, {}},
                      StepCase{"AboveTolerance", {99.99f, 100}, {200.01f, 100}, true, 0.02f, {}},
                      StepCase{"ApartByTen", {95, 100}, {205, 100}, true, 10.0f, {}},
                      StepCase{"PanTogether", {110, 90}, {210, 90}, true, 0.0f, {10, -10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SensitivePinchRecognizerTest, LiftingATrackedFingerEndsItEvenWithAThirdDown)
{
    Step({100, 100}, {200, 100}, true);
    // Finger 2 is gone and finger 3 is new, so a check of the count alone would carry on with the
    // wrong pair.
    pinch->Step(Touches({{1, {100, 100}, {100, 100}, false}, {3, {300, 300}, {300, 300}, true}}));
    EXPECT_EQ(pinch->State(), S::Ended);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].State, S::Ended);
    EXPECT_FLOAT_EQ(seen[1].Delta, 0.0f);
}

TEST_F(SensitivePinchRecognizerTest, AThirdFingerDoesNotEndIt)
{
    Step({100, 100}, {200, 100}, true);
    // Fingers 1 and 2 are now 210 - 90 = 120 apart, so Delta is 20; finger 3 at (300, 300) has no
    // part in it.
    pinch->Step(Touches(
        {{1, {90, 100}, {100, 100}, false}, {2, {210, 100}, {200, 100}, false}, {3, {300, 300}, {300, 300}, true}}));
    EXPECT_EQ(pinch->State(), S::InProgress);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[1].Delta, 20.0f, 1e-4f);
}

TEST_F(SensitivePinchRecognizerTest, TheFingerCountCannotChange)
{
    std::vector<std::string> warnings;
    auto token =
        engine::Log::OnMessage().Subscribe([&](const std::string& message, const std::string&, engine::ELogType type) {
            if (type == engine::ELogType::Warning) {
                warnings.push_back(message);
            }
        });
    pinch->SetRequiredFingerCount(3);
    // The callback holds a reference to the local warnings, so it must be removed before this test
    // returns.
    engine::Log::OnMessage().Unsubscribe(token);
    EXPECT_EQ(pinch->RequiredFingerCount(), 2);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Pinch only supports 2 fingers"}));
}

TEST_F(SensitivePinchRecognizerTest, TheWheelStandsInForTheFingersOnTheDesktop)
{
    GestureFrame f;
    f.deltaTime = 0.1f;
    f.mousePosition = {400, 300};
    f.wheel = {0, 1};
    // One step emits both events, so the gap in seen[1] already includes the first notch on top of
    // START_GAP.
    pinch->Step(f);
    ASSERT_EQ(seen.size(), 2u); // started and the first notch at once
    EXPECT_TRUE(seen[1].FromWheel);
    EXPECT_FLOAT_EQ(seen[1].Gap, engine::WheelPinch::START_GAP + engine::WheelPinch::GAP_PER_NOTCH);
    f.wheel = {};
    // With the wheel at zero, three steps of 0.1 s are enough for the pinch to end.
    for (int i = 0; i < 3; ++i) {
        pinch->Step(f);
    }
    EXPECT_EQ(pinch->State(), S::Ended);
}

} // namespace
