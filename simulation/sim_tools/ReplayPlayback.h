#pragma once

#include "simulation/sim_tools/BattleRecord.h"

#include <cstdint>
#include <functional>
#include <string>

namespace sim {

// Plays a BattleRecord back on the loaded level, step by step: before each
// recorded late step it gives the commands recorded there through the
// player's command path, then sets the recorded speed and runs
// TimeEvents::LateStep with the recorded frame time. battle-sim's --replay,
// the game's replay mode and the resume of an interrupted battle all step
// through it. With `botStep` set the bot is run again before each step from
// the record's botFirstStep on (as the game ran it) and its recorded commands
// are skipped, so a resumed battle goes on with the same bot it had. It holds
// the record; the Game stays the owner of the model.
class ReplayPlayback {
public:
    explicit ReplayPlayback(BattleRecord record);

    const BattleRecord& Record() const { return m_Record; }
    bool Done() const { return m_Position >= m_Total; }
    // Late steps played so far.
    std::uint64_t Position() const { return m_Position; }
    std::uint64_t Total() const { return m_Total; }
    // Commands the model refused (the battle took another course).
    int Refused() const { return m_Refused; }

    // The frame time of the next step (0 once Done).
    float NextFrameTime() const;
    // One recorded step; nothing once Done. The last one also gives the
    // orders recorded after it. An exception of the step propagates, as from
    // TimeEvents::LateStep.
    void Step();

    std::function<void()> botStep;

    // The digest a record keeps of the final state: of BattleStateJson's
    // object for the current map and `result`.
    static std::string StateDigest(const std::string& result);

private:
    void GiveCommands();

    BattleRecord m_Record;
    std::uint64_t m_Total = 0;
    std::uint64_t m_Position = 0;
    std::size_t m_Run = 0;
    std::uint64_t m_InRun = 0;
    std::size_t m_NextOrder = 0;
    int m_Refused = 0;
};

} // namespace sim
