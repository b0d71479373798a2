#pragma once

#include "engine/scene/Component.h"
#include "simulation/sim_tools/BattleRecord.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace sim {
class ReplayPlayback;
} // namespace sim

namespace app {

// Plays a recorded battle in the battle scene: in place of the battle clock's
// own step it runs the record's steps (sim::ReplayPlayback) as the engine
// time allows, times the chosen speed (1, 2 or 4; 0 is paused), and shows
// its controls (`controls`) while it plays. The player's commands are locked
// meanwhile, so only the record changes the battle. A scene component of the
// app's root object; the battle clock asks it each frame whether it plays.
class ReplayPlayer : public engine::Component {
public:
    ReplayPlayer();
    ~ReplayPlayer() override;

    // The controls' row and its label; authoring data, may stay null.
    engine::GameObject* controls = nullptr;
    engine::Text* label = nullptr;
    // Called once the record is played out.
    std::function<void()> onFinished;
    // Whether the battle is on the screen; the controls show only then, so
    // they never lie over the level map (a replay left with Home waits there
    // for the map's Play) and take its presses. Null: always.
    std::function<bool()> battleShown;

    void Begin(sim::BattleRecord record);
    void Stop();
    bool Playing() const { return m_Playback != nullptr; }

    // 0 pauses; 1, 2 and 4 play at that many times the recorded pace.
    void SetSpeed(int factor);
    int Speed() const { return m_Speed; }

    // The battle clock's frame: the recorded steps that `dt` seconds of
    // engine time at the chosen speed cover.
    void Frame(float dt);
    const sim::ReplayPlayback* Playback() const { return m_Playback.get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ShowControls(bool shown);
    void UpdateLabel();

    std::unique_ptr<sim::ReplayPlayback> m_Playback;
    int m_Speed = 1;
    double m_Budget = 0.0;
};

} // namespace app
