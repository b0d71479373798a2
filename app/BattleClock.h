#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace app {

class BattleRecorder;
class ReplayPlayer;

// Drives the battle: once per frame, after every component's LateUpdate (the
// scene's OnAfterLateUpdate), it runs the time-event scheduler's late step
// with the engine frame time, telling the recorder (when set) about the step,
// then lets the army history (sim::ArmyHistory) take its sample of the new
// state; while the replay player plays, the record's steps run in its place. An exception escaping the step is logged with
// where it was caught and ends that step only; the next frame steps again. A
// scene component, one per scene that plays a battle; it never steps the
// scheduler outside the frame.
class BattleClock : public engine::Component {
public:
    static constexpr const char* WHERE = "BattleClock: TimeEvents::LateStep after the scene's late update";

    // One late step with `dt` seconds of engine time; exceptions are logged.
    static void Step(float dt);
    std::int64_t Steps() const { return m_Steps; }

    BattleRecorder* recorder = nullptr;
    ReplayPlayer* replay = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Subscription m_AfterLateUpdate;
    std::int64_t m_Steps = 0;
};

} // namespace app
