/*
 * Runs one faction's towns. Init hooks SetTownsTarget to two triggers, a capture and a repeating
 * timed event, and RemoveActions undoes both. Losing the last town calls RemoveActions as well.
 */
#include "simulation/AI.h"

#include "simulation/TimeEvents.h"
#include "simulation/Town.h"

#include <algorithm>

namespace sim {

AI::AI(ERace race) : race(race) {}

AI::~AI() = default;

void AI::Init()
{
    // The list is emptied here, so Init has to come before the first AddTown.
    ownedTowns.clear();
    captureSubscription = engine::Subscribe(Town::OnAnyTownCaptured(), [this] { SetTownsTarget(); });
    // The race name keeps each faction's event apart, so removing one leaves the others running.
    setTargetEventId = std::string("AI_SetTarget_") + RaceName(race);
    TimeEvents::AddEvent(setTargetEventId, true, 3.0f, [this] { SetTownsTarget(); });
}

void AI::AddTown(Town& town)
{
    ownedTowns.push_back(&town);
}

bool AI::RemoveTown(Town& town)
{
    auto it = std::find(ownedTowns.begin(), ownedTowns.end(), &town);
    if (it != ownedTowns.end()) {
        ownedTowns.erase(it);
    }
    const bool noTownsLeft = ownedTowns.empty();
    if (noTownsLeft) {
        RemoveActions();
    }
    return noTownsLeft;
}

void AI::RemoveActions()
{
    captureSubscription.Reset();
    TimeEvents::RemoveAction(setTargetEventId, true);
}

void AI::ActualizePriority()
{
    for (Town* t : ownedTowns) {
        t->ActualizeEnemyTownsCount();
    }
}

void AI::SetTownsTarget()
{
    // Every town is refreshed in a full pass before the first one picks a target.
    ActualizePriority();
    // Index walk: a target change never changes the list, but a listener might.
    for (std::size_t i = 0; i < ownedTowns.size(); ++i) {
        Town* t = ownedTowns[i];
        if (t->AttachedEnemyCount() != 0) {
            t->TargetWeakestEnemy();
        } else {
            t->TargetReachableTownWithHigherPriority();
        }
    }
}

} // namespace sim
