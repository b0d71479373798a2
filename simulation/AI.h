#pragma once

#include "engine/core/Event.h"
#include "simulation/Enums.h"

#include <string>
#include <vector>

namespace sim {

class Town;

// One computer faction's player: every 3 s of game time, and after every
// capture anywhere, each of its towns picks a target (the weakest foreign
// neighbour at the front line, else the own neighbour leading towards the most
// foreign towns). Owned by AIManager from the faction's first town to its last
// or the next level load; it holds plain pointers to the towns it runs.
class AI {
public:
    explicit AI(ERace race);
    ~AI();
    AI(const AI&) = delete;
    AI& operator=(const AI&) = delete;

    // Starts listening to captures and registers the retargeting event.
    void Init();
    void AddTown(Town& town);
    // True when no town is left (the AI's actions are removed then).
    bool RemoveTown(Town& town);
    void RemoveActions();
    void ActualizePriority();
    void SetTownsTarget();

    ERace Race() const { return race; }
    const std::vector<Town*>& OwnedTowns() const { return ownedTowns; }
    const std::string& SetTargetEventId() const { return setTargetEventId; }

private:
    ERace race;
    std::vector<Town*> ownedTowns;
    std::string setTargetEventId;
    engine::Subscription captureSubscription;
};

} // namespace sim
