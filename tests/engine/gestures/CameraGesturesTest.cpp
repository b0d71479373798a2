#include "engine/gestures/CameraGestures.h"

#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/camera/Camera.h"
#include "engine/gestures/DragRecognizer.h"
#include "engine/gestures/FingerDownRecognizer.h"
#include "engine/gestures/SensitivePinchRecognizer.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

// The gesture camera on an 800 x 600 screen whose camera shows one world
// unit per pixel (size 300), over a move area of 1600 x 1200 about the
// origin: at zoom 1 the camera's centre may go 400 either way across and
// 300 up and down. Touches come from input scripts, as the game's --script.
namespace {

using engine::CameraGestures;
using engine::Vector3;

constexpr float FRAME_TIME = 1.0f / 60.0f;
constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;

class CameraGesturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Time::SetFixedFrameTime(FRAME_TIME);
        engine::Screen::SetSize(WIDTH, HEIGHT);
        engine::Input::SetOutputSize(WIDTH, HEIGHT);
        engine::Scene::MakeCurrent(scene.get());
        engine::GameObject* area = scene->CreateGameObject("MoveArea");
        box = area->AddComponent<engine::BoxCollider>(Vector3{1600.0f, 1200.0f, 1.0f});
        cameraObject = scene->CreateGameObject("Gesture Camera");
        cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(300.0f);
        // The recognisers first, so the camera sees each frame's gestures in
        // that frame.
        auto* drag = cameraObject->AddComponent<engine::DragRecognizer>();
        auto* pinch = cameraObject->AddComponent<engine::SensitivePinchRecognizer>();
        auto* down = cameraObject->AddComponent<engine::FingerDownRecognizer>();
        gestures = cameraObject->AddComponent<CameraGestures>();
        gestures->moveArea = box;
        gestures->mainCamera = camera;
        gestures->BindGestures(drag, pinch, down);
        Frame(); // the first run sets the limits up
    }
    void TearDown() override { scene.reset(); }

    void Frame()
    {
        engine::Time::Advance();
        engine::Input::BeginFrame();
        for (const SDL_Event& e : script.TakeDue(frame, 0.0, {WIDTH, HEIGHT, 1.0f, 1.0f})) {
            engine::Input::HandleEvent(e);
        }
        scene->RunFrame();
        ++frame;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // Plays a script whose frame numbers count from the next frame for that
    // many frames (the rest of it stays due).
    void Play(const std::string& text, int frames)
    {
        std::string shifted;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            const std::string line = text.substr(start, end - start);
            const std::size_t space = line.find(' ');
            shifted += std::to_string(frame + std::stoll(line.substr(0, space))) + line.substr(space) + "\n";
            start = end == std::string::npos ? text.size() : end + 1;
        }
        script = engine::InputScript::Parse(shifted);
        Frames(frames);
    }
    // A one-finger drag from (x0, 300) by dx pixels per frame for `steps`
    // frames, then lifted.
    static std::string Drag(float x0, float dx, int steps)
    {
        std::string s = "0 touch-down 1 " + std::to_string(x0) + " 300\n";
        for (int i = 1; i <= steps; ++i) {
            s += std::to_string(i) + " touch-move 1 " + std::to_string(x0 + dx * i) + " 300\n";
        }
        return s + std::to_string(steps + 1) + " touch-up 1 " + std::to_string(x0 + dx * steps) + " 300\n";
    }

    Vector3 At() const { return cameraObject->GetTransform().Position(); }

    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("Gestures");
    engine::InputScript script;
    std::int64_t frame = 0;
    engine::BoxCollider* box = nullptr;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    CameraGestures* gestures = nullptr;
};

TEST_F(CameraGesturesTest, TheFirstRunSetsTheZoomLimitsFromTheMoveArea)
{
    // The view is half the area each way: zooming out to 0.5 shows it all.
    EXPECT_FLOAT_EQ(gestures->MinZoom(), 0.5f);
    EXPECT_FLOAT_EQ(gestures->Zoom(), 1.0f);
    EXPECT_FLOAT_EQ(gestures->MoveMax().x, 400.0f);
    EXPECT_FLOAT_EQ(gestures->MoveMin().y, -300.0f);
    EXPECT_EQ(engine::Screen::TargetFrameRate(), 60);
}

TEST_F(CameraGesturesTest, ADragPansTheContentWithTheFingerAndFlingsOnThenSlowsToAStop)
{
    Play(Drag(600.0f, -10.0f, 10), 12);
    // The content went left with the finger: the camera went right, 10
    // frames of 10 pixels (the first move only passes the drag threshold).
    EXPECT_NEAR(At().x, 90.0f, 10.0f);
    EXPECT_NEAR(At().y, 0.0f, 1e-4f);
    // The shorter of the fast part's 600 pixels per second and half the
    // last frame's, decayed once.
    const float released = gestures->Velocity().x;
    EXPECT_NEAR(released, 300.0f * std::pow(0.1f, FRAME_TIME), 1.0f);
    const float x = At().x;
    Frames(60); // one second on
    EXPECT_NEAR(gestures->Velocity().x, released * 0.1f, 1.0f);
    EXPECT_GT(At().x, x + 50.0f);
    Frames(120);
    EXPECT_EQ(gestures->Velocity().x, 0.0f) << "components under 8 pixels per second stop";
}

TEST_F(CameraGesturesTest, ATouchStopsAFling)
{
    Play(Drag(600.0f, -10.0f, 10), 13);
    ASSERT_GT(gestures->Velocity().x, 0.0f);
    Play("0 touch-down 2 100 100\n", 1);
    EXPECT_EQ(gestures->Velocity().x, 0.0f);
}

TEST_F(CameraGesturesTest, APinchZoomsAboutTheFingersAndClampsAtTheLargestZoom)
{
    // Fingers 100 apart about (500, 200), spreading 20 pixels a frame.
    std::string s = "0 touch-down 1 450 200\n0 touch-down 2 550 200\n";
    for (int i = 1; i <= 5; ++i) {
        s += std::to_string(i) + " touch-move 1 " + std::to_string(450 - 10 * i) + " 200\n";
        s += std::to_string(i) + " touch-move 2 " + std::to_string(550 + 10 * i) + " 200\n";
    }
    const Vector3 under = camera->ScreenToWorldPoint({500.0f, 200.0f, 0.0f});
    Play(s, 3);
    // Gap 140 of 100: zoom 1.4, the point under the fingers kept.
    EXPECT_NEAR(gestures->Zoom(), 1.4f, 1e-4f);
    EXPECT_NEAR(camera->OrthographicSize(), 300.0f / 1.4f, 1e-3f);
    const Vector3 now = camera->ScreenToWorldPoint({500.0f, 200.0f, 0.0f});
    EXPECT_NEAR(now.x, under.x, 1e-2f);
    EXPECT_NEAR(now.y, under.y, 1e-2f);
    Frames(3);
    // Gap 200 wants zoom 2: held at 1.5, and the pinch measures from 200 now.
    EXPECT_FLOAT_EQ(gestures->Zoom(), 1.5f);
    Play("0 touch-move 1 410 200\n0 touch-move 2 590 200\n", 1); // gap 180
    EXPECT_NEAR(gestures->Zoom(), 1.5f * 180.0f / 200.0f, 1e-4f);
}

// Dragging 600 pixels towards the right edge from the middle: 200 past the
// 400 limit. With the mouse (no touch platform) the view stops at the limit;
// on a touch platform it overshoots, damped and never past the 50-pixel
// border, and springs back to the limit once the finger lifts.
struct BounceCase {
    const char* name;
    bool touchInput;
    float maxOvershoot;
};

class CameraGesturesBounceTest : public CameraGesturesTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(CameraGesturesBounceTest, TheViewMeetsTheEdge)
{
    const BounceCase& c = GetParam();
    CameraGestures::SetTouchInput(c.touchInput);
    // Slowly (2 pixels a frame), so the lift leaves no fling.
    std::string s = "0 touch-down 1 790 300\n";
    float x = 790.0f;
    for (int i = 1; i <= 300; ++i) {
        x -= 2.0f;
        s += std::to_string(i) + " touch-move 1 " + std::to_string(x) + " 300\n";
    }
    float furthest = 0.0f;
    Play(s, 0);
    for (int i = 0; i <= 300; ++i) {
        Frame();
        furthest = std::max(furthest, At().x);
    }
    EXPECT_LE(furthest, 400.0f + c.maxOvershoot + 1e-3f);
    if (c.touchInput) {
        EXPECT_GT(furthest, 400.0f + 5.0f);
    } else {
        EXPECT_FLOAT_EQ(furthest, 400.0f);
    }
    Play("0 touch-up 1 190 300\n", 61);
    EXPECT_FLOAT_EQ(At().x, 400.0f) << "back at the limit exactly";
}

INSTANTIATE_TEST_SUITE_P(Inputs, CameraGesturesBounceTest,
                         ::testing::Values(BounceCase{"Mouse", false, 0.0f},
                                           BounceCase{"Touch", true, CameraGestures::BOUNCING_BORDER}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraGesturesTest, SwitchingGesturesOffForgetsThemAndStopsTheFling)
{
    Play(Drag(600.0f, -10.0f, 10), 12);
    ASSERT_GT(gestures->Velocity().x, 0.0f);
    gestures->SetGesturesEnabled(false);
    EXPECT_EQ(gestures->Velocity().x, 0.0f);
    const Vector3 before = At();
    Play(Drag(600.0f, -10.0f, 10), 12);
    EXPECT_EQ(At(), before);
}

} // namespace
