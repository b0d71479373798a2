/*
 * Checks that a BattleClock in a scene drives the simulation's TimeEvents: a frame is
 * Time::Advance followed by RunFrame, and registered update events show whether and with what step
 * the scheduler ran. The scheduler is global, so the tests set its speed themselves.
 */
#include "app/BattleClock.h"

#include "engine/app/Time.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "simulation/TimeEvents.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

TEST(BattleClockTest, StepsTheSchedulerAfterEveryLateUpdateWithTheEngineFrameTime)
{
    engine::Scene scene;
    scene.CreateGameObject("App")->AddComponent<app::BattleClock>();
    // At speed 1 the step passed to events equals the frame time, which allows the exact
    // comparison with 0.02 below.
    sim::TimeEvents::speed = 1.0f;
    std::vector<float> seen;
    sim::TimeEvents::AddUpdateEvent("probe", [&](float dt) { seen.push_back(dt); });
    engine::Time::SetFixedFrameTime(0.02f);
    for (int i = 0; i < 3; ++i) {
        engine::Time::Advance();
        scene.RunFrame();
    }
    EXPECT_EQ(seen, (std::vector<float>{0.02f, 0.02f, 0.02f}));
}

TEST(BattleClockTest, AnExceptionIsLoggedWithWhereAndTheNextFrameStepsAgain)
{
    engine::Scene scene;
    scene.CreateGameObject("App")->AddComponent<app::BattleClock>();
    sim::TimeEvents::speed = 1.0f;
    int calls = 0;
    sim::TimeEvents::AddUpdateEvent("thrower", [&](float) {
        // Throws on the first call alone; a second call proves that the event stayed registered
        // and the clock kept running.
        if (++calls == 1) {
            throw std::out_of_range("road 4 has no town");
        }
    });
    rs::test::LogCapture log;
    for (int i = 0; i < 2; ++i) {
        engine::Time::Advance();
        scene.RunFrame();
    }
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "road 4 has no town");
    // The place is reported through the stack trace field, apart from the exception's own text.
    EXPECT_EQ(log.Lines()[0].stackTrace, app::BattleClock::WHERE);
    EXPECT_EQ(log.Lines()[0].type, static_cast<int>(engine::ELogType::Exception));
}

TEST(BattleClockTest, ARemovedClockStepsNoMore)
{
    engine::Scene scene;
    engine::GameObject* object = scene.CreateGameObject("App");
    object->AddComponent<app::BattleClock>();
    sim::TimeEvents::speed = 1.0f;
    int calls = 0;
    sim::TimeEvents::AddUpdateEvent("probe", [&](float) { ++calls; });
    scene.Destroy(object);
    scene.RunFrame();
    // The removal may take effect during the frame after Destroy, so the count is taken after that
    // frame and must then stay the same.
    const int afterRemoval = calls;
    scene.RunFrame();
    EXPECT_EQ(calls, afterRemoval);
}

} // namespace
