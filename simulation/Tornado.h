#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

class Dungeon;
class Town;
struct TornadoConfig;

// State of a tornado's strike cycle.
enum class ETornadoState : std::int32_t { None = 0, Creating = 1, Executing = 2, Disabled = 3, Destroyed = 4 };

// The beast of a tornado dungeon: after a random pause it forms behind the most
// populated ordinary town, fades in, then sweeps the road to that town's most
// populated neighbour; the road registry applies its effects each frame. Made
// and owned by whoever spawns beasts (the tornado view, or the headless
// spawner); it points to its home dungeon and the two chosen towns but owns
// none of them. Everything it does over time is a scheduler event.
class Tornado {
public:
    static constexpr float RANGE = 0.5f;
    static constexpr float timeToCreate = 3.0f;

    Tornado() = default;
    Tornado(const Tornado&) = delete;
    Tornado& operator=(const Tornado&) = delete;

    engine::Event<ETornadoState> OnStateChange;
    engine::Event<float> OnVisibilityChange;
    engine::Event<engine::Vector2> OnPositionChange;
    // Class-wide: raised by Init (the road registry files the tornado).
    static engine::Event<Tornado*>& OnTornadoCreated();

    void Init(Dungeon& origin, const TornadoConfig& tornadoConfig);
    // Waits 5 to 15 s of game time (drawn from engine::Random), then CreateTornado.
    void CreateTornadoInRandomTime();
    // Chooses the towns and starts fading in. With no town to strike it waits
    // for another random pause.
    void CreateTornado();
    void CreatingTornadoUpdate(float dt);
    void ExecutionTornadoUpdate(float dt);
    // The town with the most soldiers, skipping Beast towns; the first on a tie.
    static Town* SelectTownWithHighestPopulation(const std::vector<Town*>& towns);

    void Stop();
    void Disable();
    void Destroy();

    ETornadoState State() const { return state; }
    void SetState(ETornadoState value);
    engine::Vector2 Position() const { return position; }
    void SetPosition(engine::Vector2 value);
    const std::string& PathKey() const { return pathKey; }
    void SetPathKey(std::string key) { pathKey = std::move(key); }
    Town* SelectedTown() const { return selectedTown; }
    Town* SelectedAttachedTown() const { return selectedAttachedTown; }
    Dungeon* Home() const { return home; }
    engine::Vector2 DirectionVector() const { return directionVector; }

private:
    std::string pathKey;
    Dungeon* home = nullptr;
    const TornadoConfig* config = nullptr;
    Town* selectedTown = nullptr;
    Town* selectedAttachedTown = nullptr;
    engine::Vector2 directionVector;
    std::string tornadoCreateTimeEvent;
    std::string tornadoCreationTimeEvent;
    std::string tornadoExecutionTimeEvent;
    float creationTimeElapsed = 0.0f;
    engine::Vector2 position;
    ETornadoState state = ETornadoState::None;
};

} // namespace sim
