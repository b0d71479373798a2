/*
 * Keeps one AI per owning race, driven by the towns' add and remove events. An AI is created with
 * its race's first town and erased with its last. When an erase leaves the map empty, the
 * end-of-game event is scheduled.
 */
#include "simulation/AIManager.h"

#include "engine/core/Errors.h"
#include "simulation/AI.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/TimeEvents.h"
#include "simulation/Town.h"

namespace sim {

AIManager::AIManager() = default;
// Defined here because destroying the map's unique_ptr values needs the complete AI type.
AIManager::~AIManager() = default;

void AIManager::OneTimeInit()
{
    addSubscription = engine::Subscribe(Town::OnAddToAi(), [this](Town* t) { AddTownToAI(*t); });
    removeSubscription = engine::Subscribe(Town::OnRemoveFromAi(), [this](Town* t) { RemoveTownFromAI(*t); });
}

void AIManager::Reset()
{
    for (auto& [race, ai] : ais) {
        ai->RemoveActions();
    }
    ais.clear();
}

AI* AIManager::GetAI(ERace race) const
{
    auto it = ais.find(race);
    return it == ais.end() ? nullptr : it->second.get();
}

void AIManager::AddTownToAI(Town& town)
{
    auto it = ais.find(town.Owner());
    if (it == ais.end()) {
        it = ais.emplace(town.Owner(), std::make_unique<AI>(town.Owner())).first;
        // Init must precede AddTown below, since it clears the town list.
        it->second->Init();
    }
    it->second->AddTown(town);
}

void AIManager::RemoveTownFromAI(Town& town)
{
    // The lookup goes by the current owner, so the town must still carry the race it is leaving.
    auto it = ais.find(town.Owner());
    if (it == ais.end()) {
        throw engine::KeyNotFoundError(std::string("The given key '") + RaceName(town.Owner()) +
                                       "' was not present in the dictionary of AIs");
    }
    if (it->second->RemoveTown(town)) {
        ais.erase(it);
    }
    // The existence check keeps a second event with the same id from being added.
    if (ais.empty() && !TimeEvents::EventExists(END_GAME_EVENT_ID)) {
        TimeEvents::AddEvent(END_GAME_EVENT_ID, false, 0.0f, [] { Game::Instance().Map().AiDestroyed(); });
    }
}

} // namespace sim
