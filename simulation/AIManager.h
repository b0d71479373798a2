#pragma once

#include "engine/core/Event.h"
#include "simulation/Enums.h"

#include <map>
#include <memory>

namespace sim {

class AI;
class Town;

// The computer opponents: one AI per computer faction that still owns towns.
// Owned by Game for the whole program. When the last faction loses its last
// town it schedules "EndGameAIKilled", which ends the level in the player's
// favour on the next frame. It never runs Neutral, Nyan or Beast towns.
class AIManager {
public:
    static constexpr const char* END_GAME_EVENT_ID = "EndGameAIKilled";

    AIManager();
    ~AIManager();
    AIManager(const AIManager&) = delete;
    AIManager& operator=(const AIManager&) = delete;

    // Once per program: start listening to towns joining and leaving the AI.
    void OneTimeInit();
    // At every level load, after the time events were cleared.
    void Reset();
    void AddTownToAI(Town& town);
    // The owner of `town` must have an AI (KeyNotFoundError otherwise).
    void RemoveTownFromAI(Town& town);

    const std::map<ERace, std::unique_ptr<AI>>& AIs() const { return ais; }
    AI* GetAI(ERace race) const;

private:
    std::map<ERace, std::unique_ptr<AI>> ais;
    engine::Subscription addSubscription;
    engine::Subscription removeSubscription;
};

} // namespace sim
