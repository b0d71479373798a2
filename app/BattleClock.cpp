/*
 * Runs one battle step after the scene's late update, or hands the frame to the replay player
 * while it plays. Awake() subscribes the handler; the recorder is told before and after each live
 * step, but not about replayed frames. Step() swallows exceptions, so AfterStep() still runs when
 * the step fails.
 */
#include "app/BattleClock.h"

#include "app/BattleRecorder.h"
#include "app/ReplayPlayer.h"

#include "engine/app/Time.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "simulation/ArmyHistory.h"
#include "simulation/Game.h"
#include "simulation/TimeEvents.h"

#include <exception>
#include <string>

namespace app {

void BattleClock::Step(float dt)
{
    try {
        // If this throws, the history takes no sample for the frame.
        sim::TimeEvents::LateStep(dt);
        // Read after the step, so a sample holds the state the frame ends in.
        sim::ArmyHistory::Observe(sim::Game::Instance().Map(), sim::TimeEvents::LevelTime());
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what(), WHERE);
    } catch (...) {
        engine::Log::Exception("unknown exception", WHERE);
    }
}

void BattleClock::Awake()
{
    auto& event = GetScene().OnAfterLateUpdate();
    m_AfterLateUpdate = engine::Subscription(event, event.Subscribe([this] {
        if (!IsActiveAndEnabled()) {
            return;
        }
        // Counts replayed frames and failed steps too, but not frames with the clock disabled.
        ++m_Steps;
        const float dt = engine::Time::DeltaTime();
        if (replay != nullptr && replay->Playing()) {
            replay->Frame(dt);
            return;
        }
        if (recorder != nullptr) {
            recorder->BeforeStep(dt);
        }
        Step(dt);
        if (recorder != nullptr) {
            recorder->AfterStep();
        }
    }));
}

void BattleClock::OnDestroy()
{
    m_AfterLateUpdate.Reset();
}

} // namespace app
