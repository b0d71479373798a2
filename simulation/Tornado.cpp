/*
 * Drives a dungeon's tornado through its states with events on the TimeEvents clock. A random wait
 * ends in the choice of two neighbouring towns, then a fade-in runs each frame, then a steady
 * flight from the first town towards the second. Each of these phases has its own event id, and
 * Stop uses the current state to decide which one to remove. The callbacks capture the object
 * itself, so it must stay alive and in place while one is registered.
 */
#include "simulation/Tornado.h"

#include "engine/core/ClassWideEvent.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "simulation/Dungeon.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/TimeEvents.h"
#include "simulation/Town.h"
#include "simulation/config/TornadoConfig.h"

namespace sim {

namespace {

engine::Event<Tornado*>& TornadoCreatedEvent()
{
    static engine::ClassWideEvent<Tornado*> event("Tornado.OnTornadoCreated");
    return event.Get();
}

} // namespace

engine::Event<Tornado*>& Tornado::OnTornadoCreated()
{
    return TornadoCreatedEvent();
}

void Tornado::Init(Dungeon& origin, const TornadoConfig& tornadoConfig)
{
    home = &origin;
    config = &tornadoConfig;
    // Raised before the first SetState, so a listener that subscribes to OnStateChange here also
    // receives the initial None.
    OnTornadoCreated().Raise(this);
    // The dungeon id keeps the event ids of different tornadoes apart; TimeEvents throws on a
    // duplicate.
    const std::string idText = std::to_string(origin.id);
    tornadoCreateTimeEvent = "tornadoCreate " + idText;
    tornadoCreationTimeEvent = "tornadoCreation " + idText;
    tornadoExecutionTimeEvent = "tornadoExecution " + idText;
    CreateTornadoInRandomTime();
}

void Tornado::SetState(ETornadoState value)
{
    state = value;
    OnStateChange.Raise(value);
}

void Tornado::SetPosition(engine::Vector2 value)
{
    position = value;
    OnPositionChange.Raise(value);
}

void Tornado::CreateTornadoInRandomTime()
{
    SetState(ETornadoState::None);
    TimeEvents::AddEvent(tornadoCreateTimeEvent, false, engine::Random::Battle().Range(5.0f, 15.0f),
                         [this] { CreateTornado(); });
}

Town* Tornado::SelectTownWithHighestPopulation(const std::vector<Town*>& towns)
{
    Town* best = nullptr;
    for (Town* t : towns) {
        if (t->Owner() == ERace::Beast) {
            continue;
        }
        // The strict comparison lets the earliest town win a tie: counts 10, 20, 20 pick the
        // second. An empty or all-Beast list gives null.
        if (best == nullptr || t->SoldierCount() > best->SoldierCount()) {
            best = t;
        }
    }
    return best;
}

void Tornado::CreateTornado()
{
    // The home dungeon's map is the game's map; its ordinary towns are the
    // candidates.
    std::vector<Town*> towns;
    for (const auto& t : Game::Instance().Map().Towns()) {
        towns.push_back(t.get());
    }
    Town* town = SelectTownWithHighestPopulation(towns);
    Town* neighbour = town != nullptr ? SelectTownWithHighestPopulation(town->attachedTowns) : nullptr;
    if (town == nullptr || neighbour == nullptr) {
        // Nothing to strike: wait for the next chance. The firing event is
        // re-added under its own id, which the scheduler allows.
        CreateTornadoInRandomTime();
        return;
    }
    selectedTown = town;
    selectedAttachedTown = neighbour;
    SetState(ETornadoState::Creating);
    directionVector = (neighbour->position - town->position).Normalized();
    // Starts one unit behind the town, seen from the neighbour: with the town at (0, 0) and the
    // neighbour at (3, 4), the direction is (0.6, 0.8) and the start (-0.6, -0.8).
    SetPosition(town->position - directionVector);
    creationTimeElapsed = 0.0f;
    TimeEvents::AddUpdateEvent(tornadoCreationTimeEvent, [this](float dt) { CreatingTornadoUpdate(dt); });
}

void Tornado::CreatingTornadoUpdate(float dt)
{
    creationTimeElapsed += dt;
    // The last value raised can exceed 1, since the elapsed time is not clamped to timeToCreate.
    OnVisibilityChange.Raise(creationTimeElapsed / timeToCreate);
    if (creationTimeElapsed / timeToCreate >= 1.0f) {
        SetState(ETornadoState::Executing);
        // This runs inside the each-frame pass, so both the removal and the addition wait for its
        // end and the first move comes in the next step.
        TimeEvents::RemoveAction(tornadoCreationTimeEvent, true);
        TimeEvents::AddUpdateEvent(tornadoExecutionTimeEvent, [this](float step) { ExecutionTornadoUpdate(step); });
    }
}

void Tornado::ExecutionTornadoUpdate(float dt)
{
    SetPosition(position + directionVector * (config->speed * dt));
}

void Tornado::Stop()
{
    switch (state) {
    case ETornadoState::Executing:
        TimeEvents::RemoveAction(tornadoExecutionTimeEvent, true);
        break;
    case ETornadoState::Disabled:
    case ETornadoState::Destroyed:
        break;
    case ETornadoState::None:
        TimeEvents::RemoveAction(tornadoCreateTimeEvent, true);
        break;
    case ETornadoState::Creating:
        // The waiting event has fired by now; what runs is the fade-in.
        TimeEvents::RemoveAction(tornadoCreationTimeEvent, true);
        break;
    default:
        throw engine::ArgumentOutOfRangeError("state: " + std::to_string(static_cast<int>(state)) +
                                              " is not a tornado state");
    }
}

void Tornado::Disable()
{
    // Stop must come before the state change, because it picks the event to remove by the old
    // state.
    Stop();
    SetState(ETornadoState::Disabled);
}

void Tornado::Destroy()
{
    Stop();
    SetState(ETornadoState::Destroyed);
}

} // namespace sim
