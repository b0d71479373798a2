#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace sim {
class BattleBot;
} // namespace sim

namespace app {

class BattleRecorder;

// The built-in bot at the player's side of the real game (the game's --bot):
// once per frame, in the scene's Update (so before the battle clock's late
// step, as battle-sim runs it), it lets sim::BattleBot decide while the battle
// runs (state GameProgress, not paused). Its orders go through the player's
// command path (sim::ScriptedOrders, then sim::PlayerCommands::IssueOrder or
// CancelTarget), the one the input's drags and presses use. Every level starts with a fresh bot seeded with
// `seed`, so a level plays the same for a seed whichever level came before.
// A scene component on the app object; it never touches the screens, the
// input or the scheduler, and holds no pointer into the model between frames.
class BotPlayer : public engine::Component {
public:
    BotPlayer();
    ~BotPlayer() override;

    // Seed of the bot's tie-breaks; read when a level's bot is made.
    std::uint64_t seed = 0;
    // Told before each look, so a record knows when the bot began.
    BattleRecorder* recorder = nullptr;

    // One look of the bot at the battle, whatever the state (a resumed
    // battle's fast replay runs it step by step).
    void StepBot();

    // Frames in which the bot was given the battle to decide on.
    std::int64_t Steps() const { return m_Steps; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<sim::BattleBot> m_Bot;
    engine::Subscription m_LevelStart;
    std::int64_t m_Steps = 0;
};

} // namespace app
