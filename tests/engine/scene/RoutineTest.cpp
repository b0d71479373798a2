/*
 * Checks coroutine routines: when they run, what they wait for and what ends them. A routine runs
 * to its first wait inside StartRoutine; after that, Frame advances the clock and lets the scene
 * resume the routines whose wait is over. The small coroutines here write to counters, stages or
 * step lists that the test passes by reference, so those variables must outlive the routine.
 */
#include "engine/app/Time.h"
#include "engine/scene/Scene.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Routine;
using engine::Scene;

// Advances the clocks with the fixed frame time and runs one scene frame.
void Frame(Scene& scene)
{
    // The clock moves first, so a routine resumed in RunFrame reads the number and time of this
    // frame.
    engine::Time::Advance();
    scene.RunFrame();
}

class Host : public engine::Component {};

// A holder for a local whose destructor proves the routine frame was freed.
struct Flag {
    bool& set;
    ~Flag() { set = true; }
};

Routine CountFrames(int& counter, int frames)
{
    for (int i = 0; i < frames; ++i) {
        ++counter;
        co_await engine::WaitFrame{};
    }
    // Adding 100 marks a run that reached its end: three frames give 3 + 100 = 103, while a
    // stopped routine keeps the plain count.
    counter += 100;
}

Routine WaitThenMark(float seconds, std::int64_t& resumedAtFrame)
{
    co_await engine::WaitSeconds{seconds};
    resumedAtFrame = engine::Time::FrameCount();
}

Routine WaitForFlag(const bool& flag, int& stage, bool& freed)
{
    // Lives in the coroutine frame, so freed turns true at a normal end and also when the routine
    // is stopped at one of its waits.
    Flag guard{freed};
    stage = 1;
    co_await engine::WaitUntil([&flag] { return flag; });
    stage = 2;
    co_await engine::WaitWhile([&flag] { return flag; });
    stage = 3;
}

class Fade : public engine::IWaitObject {
public:
    explicit Fade(int frames) : m_Frames(frames) {}
    // The count drops with each check, so Fade(3) goes 2, 1, 0 and the third check ends the wait.
    bool KeepWaiting() override { return --m_Frames > 0; }

private:
    int m_Frames;
};

TEST(RoutineTest, RunsAtOnceToTheFirstWaitThenOncePerFrame)
{
    engine::Time::SetFixedFrameTime(1.0f / 60.0f);
    Scene scene;
    auto* host = scene.CreateGameObject("host")->AddComponent<Host>();
    int counter = 0;
    const auto handle = host->StartRoutine(CountFrames(counter, 3));
    EXPECT_EQ(counter, 1);
    Frame(scene);
    EXPECT_EQ(counter, 2);
    Frame(scene);
    EXPECT_EQ(counter, 3);
    EXPECT_TRUE(scene.Routines().IsRunning(handle));
    Frame(scene);
    EXPECT_EQ(counter, 103);
    EXPECT_FALSE(scene.Routines().IsRunning(handle));
}

TEST(RoutineTest, WaitSecondsEndsOnTheFrameTheTimeHasPassed)
{
    struct Case {
        float frameTime;
        float seconds;
        std::int64_t expectedFrame; // started during frame 1
    };
    // 0.5 s at 60 frames a second is 30 frames after frame 1, so 31. 0.05 s at 0.02 s a frame is
    // 2.5 frames, rounded up to 3, so 4. Zero seconds still waits for the next frame, 2.
    for (const Case& c :
         {Case{1.0f / 60.0f, 0.5f, 31}, Case{0.1f, 1.0f, 11}, Case{0.25f, 0.0f, 2}, Case{0.02f, 0.05f, 4}}) {
        engine::Time::Reset();
        engine::Time::SetFixedFrameTime(c.frameTime);
        Scene scene;
        auto* host = scene.CreateGameObject("host")->AddComponent<Host>();
        std::int64_t resumed = -1;
        // Puts the start inside frame 1, before that frame's run of the scene. That run must not
        // resume the routine, not even for a wait of zero seconds.
        engine::Time::Advance();
        host->StartRoutine(WaitThenMark(c.seconds, resumed));
        scene.RunFrame();
        // The cap of 200 frames turns a wait that doesn't end into a failed check instead of a
        // hang, as resumed then stays at −1.
        for (int i = 0; i < 200 && resumed < 0; ++i) {
            Frame(scene);
        }
        EXPECT_EQ(resumed, c.expectedFrame) << c.frameTime << " " << c.seconds;
    }
}

TEST(RoutineTest, ConditionsAndWaitObjectsAreCheckedEachFrame)
{
    Scene scene;
    auto* host = scene.CreateGameObject("host")->AddComponent<Host>();
    bool flag = false;
    int stage = 0;
    bool freed = false;
    host->StartRoutine(WaitForFlag(flag, stage, freed));
    Frame(scene);
    EXPECT_EQ(stage, 1);
    flag = true;
    Frame(scene);
    EXPECT_EQ(stage, 2);
    // The flag is still true, so WaitWhile holds the routine at stage 2.
    Frame(scene);
    EXPECT_EQ(stage, 2);
    flag = false;
    Frame(scene);
    EXPECT_EQ(stage, 3);
    EXPECT_TRUE(freed);

    int after = 0;
    auto waiter = [](int& out) -> Routine {
        co_await Fade(3);
        out = 1;
    };
    scene.StartRoutine(waiter(after));
    // The first check comes in the frame after the start and not at the start itself, so Fade(3)
    // ends in the third frame.
    Frame(scene);
    Frame(scene);
    EXPECT_EQ(after, 0);
    Frame(scene);
    EXPECT_EQ(after, 1);
}

TEST(RoutineTest, DestroyingOrDeactivatingTheOwnerStopsItsRoutines)
{
    Scene scene;
    auto* obj = scene.CreateGameObject("obj");
    auto* host = obj->AddComponent<Host>();
    int counter = 0;
    bool flag = false;
    int stage = 0;
    bool freed = false;
    host->StartRoutine(CountFrames(counter, 1000));
    host->StartRoutine(WaitForFlag(flag, stage, freed));

    // Disabling the component alone keeps them.
    host->SetEnabled(false);
    Frame(scene);
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(scene.Routines().RunningCountOwnedBy(host), 2u);
    host->SetEnabled(true);

    obj->SetActive(false);
    EXPECT_TRUE(freed); // the frame's locals are gone at once
    Frame(scene);
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);

    rs::test::LogCapture capture;
    // The refused routine doesn't run even its first step: counter is still 2, as the 3 after the
    // next start shows.
    EXPECT_FALSE(host->StartRoutine(CountFrames(counter, 5)).Valid());
    EXPECT_TRUE(capture.Contains("inactive"));

    obj->SetActive(true);
    host->StartRoutine(CountFrames(counter, 1000));
    EXPECT_EQ(counter, 3);
    // Destroy takes effect during the next frame and not at once, unlike SetActive(false), so the
    // routine gets one more step.
    scene.Destroy(obj);
    Frame(scene); // resumed once more in the frame of the Destroy
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
    Frame(scene);
    EXPECT_EQ(counter, 4);
}

TEST(RoutineTest, StopRoutineAndStopAllRoutines)
{
    Scene scene;
    auto* host = scene.CreateGameObject("host")->AddComponent<Host>();
    int a = 0, b = 0;
    const auto ha = host->StartRoutine(CountFrames(a, 1000));
    host->StartRoutine(CountFrames(b, 1000));
    // Stopped before its first resume, this routine leaves a at the 1 counted during the start.
    host->StopRoutine(ha);
    Frame(scene);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    host->StopAllRoutines();
    Frame(scene);
    EXPECT_EQ(b, 2);
    host->StopRoutine(ha); // stopping twice is harmless
}

TEST(RoutineTest, ARoutineCanStopItselfAndAwaitAChild)
{
    Scene scene;
    auto* host = scene.CreateGameObject("host")->AddComponent<Host>();
    std::vector<std::string> steps;
    auto child = [](std::vector<std::string>& s) -> Routine {
        s.push_back("child start");
        co_await engine::WaitFrame{};
        s.push_back("child end");
    };
    // The child lambda is captured by reference, and a lambda's captures aren't copied into the
    // coroutine frame, so both lambdas must outlive the running routine.
    auto parent = [&child](std::vector<std::string>& s) -> Routine {
        s.push_back("parent start");
        co_await child(s);
        s.push_back("parent after child");
    };
    scene.StartRoutine(parent(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"parent start", "child start"}));
    // The child ends in this frame, and the parent goes on in the one after.
    Frame(scene);
    EXPECT_EQ(steps.back(), "child end");
    Frame(scene);
    EXPECT_EQ(steps.back(), "parent after child");

    int counter = 0;
    auto selfStopping = [](Host& h, int& n) -> Routine {
        for (;;) {
            if (++n == 2) {
                // A routine that stops itself runs on to its next wait and isn't resumed from
                // there, so the count stays at 2.
                h.StopAllRoutines();
            }
            co_await engine::WaitFrame{};
        }
    };
    host->StartRoutine(selfStopping(*host, counter));
    Frame(scene);
    Frame(scene);
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(scene.Routines().RunningCountOwnedBy(host), 0u);
}

TEST(RoutineTest, AnExceptionEndsOnlyThatRoutine)
{
    rs::test::LogCapture capture;
    Scene scene;
    int counter = 0;
    auto failing = []() -> Routine {
        co_await engine::WaitFrame{};
        throw std::runtime_error("fade lost its target");
    };
    scene.StartRoutine(failing());
    scene.StartRoutine(CountFrames(counter, 10));
    // The throw comes in this frame. The second frame shows that the other routine goes on: 1 at
    // the start + 2 frames = 3.
    Frame(scene);
    Frame(scene);
    EXPECT_TRUE(capture.Contains("fade lost its target"));
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(scene.Routines().RunningCount(), 1u);
}

} // namespace
