/*
 * Drag and pinch recognizers are tested here in two ways. The plain tests pass hand-built finger
 * frames straight to Step, so thresholds and deltas can be worked out from the coordinates. The
 * fixture tests send SDL mouse events through the static Input and let Scene::RunFrame drive the
 * components. Either way subscribers collect what is emitted, so the number and order of
 * notifications matter as well as their values.
 */
#include "engine/app/Time.h"
#include "engine/gestures/DragRecognizer.h"
#include "engine/gestures/FingerDownRecognizer.h"
#include "engine/gestures/PinchRecognizer.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::DragGesture;
using engine::EGestureRecognitionState;
using engine::Finger;
using engine::GestureFrame;
using engine::PinchGesture;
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

Finger F(std::int64_t id, Vector2 start, Vector2 now)
{
    // The last field says the finger has just landed and is derived from the positions: at its
    // start it is true, moved from (100, 100) to (103, 100) it is false.
    return Finger{id, now, start, start == now};
}

TEST(GestureRecognizerTest, DragStartsAfterItsThresholdAndReportsFrameDeltas)
{
    engine::Scene scene;
    auto* drag = scene.CreateGameObject("Camera")->AddComponent<engine::DragRecognizer>();
    std::vector<S> states;
    std::vector<DragGesture> seen;
    // One entry is added per change of state, so two InProgress frames in a row leave one entry.
    drag->OnStateChanged().Subscribe([&](S, S now) { states.push_back(now); });
    drag->OnDrag().Subscribe([&](const DragGesture& g) { seen.push_back(g); });

    const Vector2 start{100, 100};
    drag->Step(Touches({F(1, start, start)}));
    drag->Step(Touches({F(1, start, {103, 100})})); // under the 5-pixel threshold
    EXPECT_EQ(drag->State(), S::Ready);
    // Ten pixels from the start is past the threshold. TotalMove still counts from (100, 100), so
    // (130, 95) later gives (30, -5).
    drag->Step(Touches({F(1, start, {110, 100})}));
    EXPECT_EQ(drag->State(), S::Started);
    drag->Step(Touches({F(1, start, {120, 95})}));
    drag->Step(Touches({F(1, start, {130, 95})}));
    drag->Step(Touches({}));
    EXPECT_EQ(drag->State(), S::Ended);
    // Ended lasts until one more empty frame brings Ready. That step changes the state but emits
    // no drag, so seen stays at four.
    drag->Step(Touches({}));

    EXPECT_EQ(states, (std::vector<S>{S::Started, S::InProgress, S::Ended, S::Ready}));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].State, S::Started);
    EXPECT_EQ(seen[1].DeltaMove, (Vector2{10, -5}));
    EXPECT_EQ(seen[2].TotalMove, (Vector2{30, -5}));
    EXPECT_EQ(seen[3].State, S::Ended);
    EXPECT_EQ(seen[3].DeltaMove, (Vector2{10, 0})); // the last movement, for a fling
}

TEST(GestureRecognizerTest, SecondFingerFailsARunningDrag)
{
    engine::Scene scene;
    auto* drag = scene.CreateGameObject("Camera")->AddComponent<engine::DragRecognizer>();
    const Vector2 s{0, 0};
    drag->Step(Touches({F(1, s, {20, 0})}));
    drag->Step(Touches({F(1, s, {30, 0})}));
    // The drag fails because of the finger count alone: finger 1 has not moved since the last
    // frame.
    drag->Step(Touches({F(1, s, {30, 0}), F(2, {50, 50}, {50, 50})}));
    EXPECT_EQ(drag->State(), S::Failed);
}

TEST(GestureRecognizerTest, PinchReportsGapDeltaAndCentre)
{
    engine::Scene scene;
    auto* pinch = scene.CreateGameObject("Camera")->AddComponent<engine::PinchRecognizer>();
    std::vector<PinchGesture> seen;
    pinch->OnPinch().Subscribe([&](const PinchGesture& g) { seen.push_back(g); });
    const Vector2 a0{100, 100};
    const Vector2 b0{200, 100};
    pinch->Step(Touches({F(1, a0, a0), F(2, b0, b0)}));
    pinch->Step(Touches({F(1, a0, {98, 100}), F(2, b0, {202, 100})})); // gap +4: below threshold
    EXPECT_EQ(pinch->State(), S::Ready);
    pinch->Step(Touches({F(1, a0, {95, 100}), F(2, b0, {205, 100})}));
    // The gap is 210 - 90 = 120 after 110, so Delta is 10, measured from the previous frame and
    // not from the landing. The centre goes from (150, 100) to (150, 110), giving DeltaMove (0,
    // 10).
    pinch->Step(Touches({F(1, a0, {90, 110}), F(2, b0, {210, 110})}));
    // Two fingers are still down, but finger 3 has replaced finger 2: the pinch follows ids, not
    // the count.
    pinch->Step(Touches({F(1, a0, {90, 110}), F(3, {0, 0}, {0, 0})})); // a tracked finger lifted
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].State, S::Started);
    EXPECT_FLOAT_EQ(seen[0].Gap, 110.0f);
    EXPECT_EQ(seen[1].State, S::InProgress);
    EXPECT_FLOAT_EQ(seen[1].Gap, 120.0f);
    EXPECT_FLOAT_EQ(seen[1].Delta, 10.0f);
    EXPECT_EQ(seen[1].Position, (Vector2{150, 110}));
    EXPECT_EQ(seen[1].DeltaMove, (Vector2{0, 10}));
    EXPECT_EQ(seen[2].State, S::Ended);
}

// SDL events as the window would deliver them, through engine Input.
SDL_Event MouseButton(Uint32 type, int x, int y)
{
    // Zeroing leaves the mouse id at 0, which differs from SDL_TOUCH_MOUSEID, the id of mouse
    // events SDL copies from touches.
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event MouseMove(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
SDL_Event Wheel(int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}

class GestureSceneTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Time::SetFixedFrameTime(0.1f); }
    // Keep this order: BeginFrame clears the press flags and wheel of the last frame, so events
    // must follow it, and RunFrame comes last so that the components see them.
    void Frame(std::vector<SDL_Event> events)
    {
        engine::Time::Advance();
        engine::Input::BeginFrame();
        for (const auto& e : events) {
            engine::Input::HandleEvent(e);
        }
        scene.RunFrame();
    }
    engine::Scene scene;
};

TEST_F(GestureSceneTest, MouseDragGoesThroughTheWholeLifeCycle)
{
    auto* drag = scene.CreateGameObject("Camera")->AddComponent<engine::DragRecognizer>();
    auto* down = drag->GetGameObject().AddComponent<engine::FingerDownRecognizer>();
    std::vector<S> states;
    std::vector<Vector2> deltas;
    int downs = 0;
    drag->OnStateChanged().Subscribe([&](S, S now) { states.push_back(now); });
    drag->OnDrag().Subscribe([&](const DragGesture& g) { deltas.push_back(g.DeltaMove); });
    down->OnFingerDown().Subscribe([&](const engine::FingerDownEvent&) { ++downs; });
    Frame({MouseMove(10, 10), MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)});
    // This move of 20 pixels starts the drag. The next one, from (30, 10) to (50, 20), is the (20,
    // 10) expected in deltas[1].
    Frame({MouseMove(30, 10)});
    Frame({MouseMove(50, 20)});
    Frame({MouseButton(SDL_MOUSEBUTTONUP, 50, 20)});
    Frame({});
    EXPECT_EQ(states, (std::vector<S>{S::Started, S::InProgress, S::Ended, S::Ready}));
    ASSERT_EQ(deltas.size(), 3u);
    EXPECT_EQ(deltas[1], (Vector2{20, 10}));
    EXPECT_EQ(downs, 1);
}

TEST_F(GestureSceneTest, MouseWheelPinchesAroundThePointer)
{
    auto* pinch = scene.CreateGameObject("Camera")->AddComponent<engine::PinchRecognizer>();
    std::vector<PinchGesture> seen;
    pinch->OnPinch().Subscribe([&](const PinchGesture& g) { seen.push_back(g); });
    Frame({MouseMove(300, 200), Wheel(1)});
    Frame({Wheel(-2)});
    // A wheel has no finger to lift, so idle time must end the pinch; three frames allow it 0.3 s.
    Frame({});
    Frame({});
    Frame({});
    // Started, one change for each of the two wheel frames and Ended make four; idle frames add no
    // empty changes.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].State, S::Started);
    EXPECT_FLOAT_EQ(seen[0].Gap, engine::PinchRecognizer::WHEEL_START_GAP);
    EXPECT_EQ(seen[1].State, S::InProgress); // the first notch is not lost
    EXPECT_FLOAT_EQ(seen[1].Delta, engine::PinchRecognizer::WHEEL_GAP_PER_NOTCH);
    EXPECT_EQ(seen[1].Position, (Vector2{300, 200}));
    EXPECT_FLOAT_EQ(seen[2].Delta, -2.0f * engine::PinchRecognizer::WHEEL_GAP_PER_NOTCH);
    EXPECT_EQ(seen[3].State, S::Ended);
}

} // namespace
