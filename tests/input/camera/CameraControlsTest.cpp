#include "input/camera/CameraControls.h"

#include "engine/gestures/DragRecognizer.h"
#include "engine/gestures/FingerDownRecognizer.h"
#include "engine/gestures/PinchRecognizer.h"
#include "input/InputTestSupport.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/GameState.h"
#include "simulation/Map.h"
#include "simulation/config/SharedVector2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using controls::CameraControls;
using engine::Vector2;
using engine::Vector3;
using rs::test::input::MouseButton;
using rs::test::input::MouseMove;
using rs::test::input::Wheel;

class CameraControlsTest : public rs::test::input::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        sim::Configs::UseResourceRoot(std::string(RS_FIXTURES_DIR) + "/resources/battle");
        mapSize.value = {20.0f, 12.0f};
        sim::GameState::Set(sim::EGameState::GameProgress);
        sim::Game::SetPaused(false);
    }

    // The recognisers first, so the camera sees each frame's gestures in that
    // frame.
    void MakeCamera(int width, int height)
    {
        UseScreen(width, height);
        engine::GameObject* gestures = scene.CreateGameObject("Gestures");
        drag = gestures->AddComponent<engine::DragRecognizer>();
        pinch = gestures->AddComponent<engine::PinchRecognizer>();
        fingerDown = gestures->AddComponent<engine::FingerDownRecognizer>();
        controls = AddCameraControls(mapSize);
        controls->BindGestures(drag, pinch, fingerDown);
    }

    Vector3 CameraAt() const { return cameraObject->GetTransform().Position(); }

    sim::SharedVector2 mapSize;
    engine::DragRecognizer* drag = nullptr;
    engine::PinchRecognizer* pinch = nullptr;
    engine::FingerDownRecognizer* fingerDown = nullptr;
    CameraControls* controls = nullptr;
};

struct AspectCase {
    const char* name;
    int width, height;
    float overviewSize;
    float maxOrthographicSize;
    Vector2 startCentre; // the far corner (100, -100) clamped
    Vector2 limit;       // largest camera x, y at the start size
};

class CameraLimitsTest : public CameraControlsTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(CameraLimitsTest, OverviewStartFlightAndBoundsFollowTheAspect)
{
    const AspectCase& c = GetParam();
    MakeCamera(c.width, c.height);
    EXPECT_NEAR(controls->OverviewSize(), c.overviewSize, 1e-4f);
    EXPECT_NEAR(controls->MaxOrthographicSize(), c.maxOrthographicSize, 1e-4f);

    sim::Game::Instance().Map().baseCameraPosition = {100.0f, -100.0f};
    sim::GameState::Set(sim::EGameState::GameStart);
    sim::Game::SetPaused(true);
    cameraObject->GetTransform().SetPosition({3.0f, 1.0f, -10.0f});
    controls->SetCameraPositionToMapOverview();
    EXPECT_NEAR(camera->OrthographicSize(), c.overviewSize, 1e-4f);
    EXPECT_EQ(CameraAt(), (Vector3{0.0f, 0.0f, -10.0f}));
    EXPECT_FALSE(controls->CameraInOverview());

    controls->MoveCameraToStartLocation(1.5f);
    Frames(85); // 1.42 s
    EXPECT_TRUE(sim::Game::Paused());
    EXPECT_GT(camera->OrthographicSize(), 10.0f);
    Frames(8);
    EXPECT_FALSE(sim::Game::Paused());
    EXPECT_EQ(sim::Game::State(), sim::EGameState::GameProgress);
    EXPECT_NEAR(camera->OrthographicSize(), 10.0f, 1e-4f);
    EXPECT_NEAR(CameraAt().x, c.startCentre.x, 1e-3f);
    EXPECT_NEAR(CameraAt().y, c.startCentre.y, 1e-3f);
    EXPECT_FLOAT_EQ(CameraAt().z, -10.0f);

    // The view's edges stay inside the field, or within returnAreaSize past it.
    controls->MoveCamera({100.0f, 100.0f, 0.0f}, false);
    EXPECT_NEAR(CameraAt().x, c.limit.x, 1e-3f);
    EXPECT_NEAR(CameraAt().y, c.limit.y, 1e-3f);
    controls->MoveCamera({-200.0f, -200.0f, 0.0f}, true);
    EXPECT_NEAR(CameraAt().x, -c.limit.x - 1.0f, 1e-3f);
    EXPECT_NEAR(CameraAt().y, -c.limit.y - 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Aspects, CameraLimitsTest,
    ::testing::Values(
        // 20 x 1080 / 1920 = 11.25: the height limits the overview.
        AspectCase{"Wide", 1920, 1080, 12.0f, 11.1f, {20.0f - 160.0f / 9.0f, -2.0f}, {20.0f - 160.0f / 9.0f, 2.0f}},
        // 20 x 768 / 1024 = 15: the width does.
        AspectCase{
            "FourByThree", 1024, 768, 15.0f, 11.85f, {20.0f - 40.0f / 3.0f, -2.0f}, {20.0f - 40.0f / 3.0f, 2.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraControlsTest, AskForSixtyFramesPerSecond)
{
    MakeCamera(1280, 720);
    EXPECT_EQ(engine::Screen::TargetFrameRate(), 60);
}

TEST_F(CameraControlsTest, FastDragFlingsAndTheFlingDecaysToAStop)
{
    MakeCamera(1920, 1080); // a fast part needs 192 pixels per second
    Vector2 p{900.0f, 540.0f};
    Frame({MouseMove(p), MouseButton(SDL_MOUSEBUTTONDOWN, p)});
    for (int i = 0; i < 20; ++i) { // 600 pixels per second to the right
        p.x += 10.0f;
        Frame({MouseMove(p)});
    }
    // The content follows the finger: the camera went left.
    EXPECT_LT(CameraAt().x, 0.0f);
    Frame({MouseButton(SDL_MOUSEBUTTONUP, p)});
    // The shorter of the fast part's speed (600) and half the last frame's
    // (300), decayed for the release frame.
    const float released = controls->Velocity().x;
    EXPECT_NEAR(released, -300.0f * std::pow(0.1f, FRAME_TIME), 0.05f);
    EXPECT_EQ(controls->Velocity().y, 0.0f);

    const float x0 = CameraAt().x;
    Frames(60);
    EXPECT_NEAR(controls->Velocity().x / released, 0.1f, 1e-3f); // friction 1 keeps 10 % per second
    EXPECT_LT(CameraAt().x, x0);
    Frames(60); // below 8 pixels per second after about 1.6 s
    EXPECT_EQ(controls->Velocity().x, 0.0f);
    const float stopped = CameraAt().x;
    Frames(10);
    EXPECT_EQ(CameraAt().x, stopped);
}

TEST_F(CameraControlsTest, SlowDragEndsWithoutGliding)
{
    MakeCamera(1920, 1080);
    Vector2 p{900.0f, 540.0f};
    Frame({MouseMove(p), MouseButton(SDL_MOUSEBUTTONDOWN, p)});
    for (int i = 0; i < 30; ++i) { // 120 pixels per second
        p.y += 2.0f;
        Frame({MouseMove(p)});
    }
    EXPECT_GT(CameraAt().y, 0.0f); // dragging down moves the view up
    Frame({MouseButton(SDL_MOUSEBUTTONUP, p)});
    EXPECT_EQ(controls->Velocity(), (Vector3{}));
}

TEST_F(CameraControlsTest, ATouchStopsAFling)
{
    MakeCamera(1920, 1080);
    Vector2 p{900.0f, 540.0f};
    Frame({MouseMove(p), MouseButton(SDL_MOUSEBUTTONDOWN, p)});
    for (int i = 0; i < 10; ++i) {
        p.x -= 10.0f;
        Frame({MouseMove(p)});
    }
    Frame({MouseButton(SDL_MOUSEBUTTONUP, p)});
    ASSERT_GT(controls->Velocity().x, 0.0f);
    Frames(5);
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, p)});
    EXPECT_EQ(controls->Velocity(), (Vector3{}));
}

TEST_F(CameraControlsTest, NoDragWhileATownIsPressedOrTheGameIsPaused)
{
    MakeCamera(1920, 1080);
    controls->SetDisabled(true);
    Vector2 p{900.0f, 540.0f};
    Frame({MouseMove(p), MouseButton(SDL_MOUSEBUTTONDOWN, p)});
    for (int i = 0; i < 5; ++i) {
        p.x += 10.0f;
        Frame({MouseMove(p)});
    }
    Frame({MouseButton(SDL_MOUSEBUTTONUP, p)});
    EXPECT_EQ(CameraAt(), (Vector3{0.0f, 0.0f, -10.0f}));

    controls->SetDisabled(false);
    sim::GameState::Set(sim::EGameState::GameStart);
    sim::Game::SetPaused(true);
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, p)});
    for (int i = 0; i < 5; ++i) {
        p.x += 10.0f;
        Frame({MouseMove(p)});
    }
    Frame({MouseButton(SDL_MOUSEBUTTONUP, p)});
    EXPECT_EQ(CameraAt(), (Vector3{0.0f, 0.0f, -10.0f}));
}

TEST_F(CameraControlsTest, WheelZoomKeepsTheWorldPointUnderThePointer)
{
    MakeCamera(1920, 1080);
    // Zooming needs no running game.
    sim::GameState::Set(sim::EGameState::GameStart);
    sim::Game::SetPaused(true);
    const Vector2 pointer{1500.0f, 300.0f};
    const Vector2 under = WorldOf(pointer);
    Frame({MouseMove(pointer), Wheel(1)}); // fingers apart: zoom in
    EXPECT_NEAR(camera->OrthographicSize(), 4.0f, 1e-4f);
    EXPECT_NEAR(WorldOf(pointer).x, under.x, 1e-4f);
    EXPECT_NEAR(WorldOf(pointer).y, under.y, 1e-4f);
    Frame({Wheel(-3)});
    EXPECT_NEAR(camera->OrthographicSize(), 7.0f, 1e-4f);
    EXPECT_NEAR(WorldOf(pointer).x, under.x, 1e-4f);
    EXPECT_NEAR(WorldOf(pointer).y, under.y, 1e-4f);
    // The zoom stays within its limits.
    for (int i = 0; i < 10; ++i) {
        Frame({Wheel(1)});
    }
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), controls->minOrthographicSize);
    for (int i = 0; i < 20; ++i) {
        Frame({Wheel(-1)});
    }
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), controls->MaxOrthographicSize());
    Frames(20);
    EXPECT_EQ(controls->State(), controls::ECameraGestureState::None);
}

struct TwoFingerCase {
    const char* name;
    Vector2 step;        // the midpoint's move per frame, pixels
    float spreadPerStep; // the gap's change per frame, pixels
};

class TwoFingerPanTest : public CameraControlsTest, public ::testing::WithParamInterface<TwoFingerCase> {};

// Two touching fingers moved together carry the battlefield with them: the
// world point under their midpoint once the gesture has begun stays under
// it, at a steady gap (a pan) and while they spread (a pan with a zoom).
TEST_P(TwoFingerPanTest, TheWorldPointUnderTheMidpointFollowsTheFingers)
{
    const TwoFingerCase& c = GetParam();
    MakeCamera(1920, 1080);
    using rs::test::input::Finger;
    Vector2 mid{960.0f, 540.0f};
    float gap = 200.0f;
    const auto fingers = [&](Uint32 type) {
        const Vector2 half{gap * 0.5f, 0.0f};
        return std::vector<SDL_Event>{Finger(type, 1, mid - half), Finger(type, 2, mid + half)};
    };
    Frame(fingers(SDL_FINGERDOWN));
    const auto step = [&]() {
        mid += c.step;
        gap += c.spreadPerStep;
        Frame(fingers(SDL_FINGERMOTION));
    };
    step();
    step(); // past the pinch's start threshold either way
    ASSERT_EQ(controls->State(), controls::ECameraGestureState::Pinch);
    const Vector3 startCamera = CameraAt();
    const float startSize = camera->OrthographicSize();
    const Vector2 under = WorldOf(mid);
    for (int i = 0; i < 20; ++i) {
        step();
    }
    EXPECT_NEAR(WorldOf(mid).x, under.x, 1e-3f);
    EXPECT_NEAR(WorldOf(mid).y, under.y, 1e-3f);
    // The content followed the fingers, so the camera went the other way.
    if (c.step.x != 0.0f) {
        EXPECT_EQ(CameraAt().x<startCamera.x, c.step.x> 0.0f);
    }
    if (c.step.y != 0.0f) {
        EXPECT_EQ(CameraAt().y > startCamera.y, c.step.y > 0.0f); // screen y is down, world y up
    }
    EXPECT_EQ(camera->OrthographicSize() < startSize, c.spreadPerStep > 0.0f);
    Frame(fingers(SDL_FINGERUP));
    EXPECT_EQ(controls->State(), controls::ECameraGestureState::None);
}

INSTANTIATE_TEST_SUITE_P(Gestures, TwoFingerPanTest,
                         ::testing::Values(TwoFingerCase{"PanRightAtASteadyGap", {8.0f, 0.0f}, 0.0f},
                                           TwoFingerCase{"PanUpAtASteadyGap", {0.0f, -6.0f}, 0.0f},
                                           TwoFingerCase{"PanDownLeftWhileSpreading", {-5.0f, 4.0f}, 6.0f}),
                         [](const ::testing::TestParamInfo<TwoFingerCase>& info) { return info.param.name; });

TEST_F(CameraControlsTest, PinchInTheOverviewLeavesItAtTheLargestZoomFirst)
{
    MakeCamera(1920, 1080);
    controls->StartRoutine(controls->SetCameraToOverview(0.5f));
    Frames(40);
    ASSERT_TRUE(controls->CameraInOverview());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 12.0f);
    const Vector2 centre{960.0f, 540.0f};
    Frame({MouseMove(centre), Wheel(1)});
    EXPECT_FALSE(controls->CameraInOverview());
    EXPECT_FALSE(controls->NoBounds());
    EXPECT_NEAR(camera->OrthographicSize(), 11.1f - 1.0f, 1e-4f);
}

// A screen in front of the battlefield (the level map) owns the pointer: a
// pinch, wheel or drag on it leaves the camera behind it as it was, overview
// included.
TEST_F(CameraControlsTest, GesturesOverAScreenInFrontLeaveTheCameraAlone)
{
    MakeCamera(1920, 1080);
    controls->StartRoutine(controls->SetCameraToOverview(0.0f));
    Frames(2);
    ASSERT_TRUE(controls->CameraInOverview());
    engine::Input::SetPointerOverUIQuery([](Vector2) { return true; });
    const Vector2 centre{960.0f, 540.0f};
    Frame({MouseMove(centre), Wheel(1)});
    Frames(10);
    Vector2 p = centre;
    Frame({MouseMove(p), MouseButton(SDL_MOUSEBUTTONDOWN, p)});
    for (int i = 0; i < 10; ++i) {
        p.x += 20.0f;
        Frame({MouseMove(p)});
    }
    Frame({MouseButton(SDL_MOUSEBUTTONUP, p)});
    EXPECT_TRUE(controls->CameraInOverview());
    EXPECT_TRUE(controls->NoBounds());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 12.0f);
    EXPECT_EQ(CameraAt(), (Vector3{0.0f, 0.0f, -10.0f}));
}

// A screen far from the field's shape (portrait): the largest zoom and the
// start view grow until every town shows, the view stays centred on the axis
// where it is larger than the field, and nothing pushes it back there.
TEST_F(CameraControlsTest, OnAPortraitScreenTheStartViewAndZoomOutLimitShowEveryTown)
{
    sim::Map& map = sim::Game::Instance().Map();
    ASSERT_NO_THROW(map.Load(
        R"({"towns":[)"
        R"({"id":1,"attachedTownsIds":[2],"townUiPosition":0,"owner":1,"level":1,"basePopulation":10,"position":{"x":-17.0,"y":-3.0}},)"
        R"({"id":2,"attachedTownsIds":[1],"townUiPosition":0,"owner":2,"level":1,"basePopulation":10,"position":{"x":17.0,"y":5.0}}],)"
        R"("dungeons":[],"bridges":[],"narrowPassages":[],"scenery":[],)"
        R"("terrainData":{"intValues":[],"mapSize":{"x":20,"y":12},"resolutionMultiplier":2},"baseCameraPosition":{"x":3.0,"y":0.0}})"));
    MakeCamera(720, 1280);
    // (17 + 2) x 1280 / 720 = 33.78 (two units beside a town for its label);
    // the field's own limit, min(35.6, 12) - 0.15, would show only the middle.
    const float fit = 19.0f * 1280.0f / 720.0f;
    EXPECT_NEAR(controls->TownsFitSize(), fit, 1e-3f);
    EXPECT_NEAR(controls->MaxOrthographicSize(), fit, 1e-3f);
    sim::GameState::Set(sim::EGameState::GameStart);
    sim::Game::SetPaused(true);
    controls->SetCameraPositionToMapOverview();
    controls->MoveCameraToStartLocation(0.0f);
    Frames(2);
    EXPECT_NEAR(camera->OrthographicSize(), fit, 1e-3f);
    EXPECT_EQ(CameraAt(), (Vector3{0.0f, 0.0f, -10.0f}));
    // Taller than the field: held in the middle vertically, and left alone.
    controls->MoveCamera({1.0f, 5.0f, 0.0f}, true);
    EXPECT_NEAR(CameraAt().y, 0.0f, 1e-5f);
    Frames(30);
    EXPECT_NEAR(CameraAt().y, 0.0f, 1e-5f);
    EXPECT_EQ(controls->State(), controls::ECameraGestureState::None);
}

TEST_F(CameraControlsTest, AViewPastTheEdgeIsPulledBackAtFifteenUnitsPerSecond)
{
    MakeCamera(1920, 1080);
    // Size 5: half a view is 80/9 wide; its right edge 0.5 past the field.
    const float inside = 20.0f - 80.0f / 9.0f;
    controls->MoveCamera({inside + 0.5f, 0.0f, 0.0f}, true);
    ASSERT_NEAR(CameraAt().x, inside + 0.5f, 1e-4f);
    Frame();
    EXPECT_NEAR(CameraAt().x, inside + 0.25f, 1e-3f);
    Frame();
    EXPECT_NEAR(CameraAt().x, inside, 1e-3f);
    Frames(3);
    EXPECT_NEAR(CameraAt().x, inside, 1e-3f);
}

TEST_F(CameraControlsTest, OverviewFlightAndBackRestoreThePreviousView)
{
    MakeCamera(1920, 1080);
    controls->MoveCamera({2.0f, -1.0f, 0.0f}, false);
    const Vector3 before = CameraAt();
    controls->StartRoutine(controls->SetCameraToOverview(0.5f));
    EXPECT_TRUE(controls->CameraInOverview());
    Frames(15); // half way: 15 frames of the 30 in half a second
    EXPECT_NEAR(camera->OrthographicSize(), 5.0f + (12.0f - 5.0f) * 0.5f, 1e-3f);
    Frames(20);
    EXPECT_EQ(CameraAt(), (Vector3{0.0f, 0.0f, -10.0f}));
    EXPECT_EQ(controls->LastCameraPosition(), before);
    EXPECT_FLOAT_EQ(controls->LastCameraSize(), 5.0f);
    controls->StartRoutine(controls->SetCameraToLastPosition(0.5f));
    Frames(35);
    EXPECT_FALSE(controls->CameraInOverview());
    EXPECT_EQ(CameraAt(), before);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.0f);
}

} // namespace
