#pragma once

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"

#include <cstddef>
#include <string>
#include <vector>

namespace sim {

class Bridge;
class Town;
class Tornado;
class Unit;
enum class ETornadoState : std::int32_t;

// The road registry of a level: one entry per road, keyed by the two towns'
// ids (smaller first), holding the units walking on it in the order they set
// out. It runs the per-frame collision, arrival and tornado check, moves units
// onto the new road when a bridge is built and keeps the level's tornadoes.
// One registry lives with the map for the whole program; Init empties it at
// every level load and the map registers the new level's roads. It holds plain
// pointers and never owns a town, a unit or a tornado.
class PathsManager {
public:
    static constexpr const char* COLLISIONS_EVENT_ID = "CheckForCollisions";

    PathsManager() = default;
    ~PathsManager();
    PathsManager(const PathsManager&) = delete;
    PathsManager& operator=(const PathsManager&) = delete;

    // Level load: the class-wide subscriptions (first call), every unit of
    // the old level destroyed, the collision check registered, the lists emptied.
    void Init();
    // Ends the level: destroys every unit, destroys the tornadoes, removes the
    // collision check and empties every list. Safe to call twice.
    void ReleaseLevel();
    // Adds an empty entry for the road (a, b) unless one exists: a road listed
    // by both of its towns is registered once.
    void RegisterPath(const Town& a, const Town& b);
    // The smaller id in decimal, "_", the larger: the same for (a, b) and (b, a).
    static std::string GetKey(const Town& a, const Town& b);

    bool HasPath(const std::string& key) const { return unitsOnPath.Contains(key); }
    std::size_t PathCount() const { return unitsOnPath.Count(); }
    // Every road key, in registry order.
    std::vector<std::string> PathKeys() const;
    // A copy of the units on a road; an unknown key fails with KeyNotFoundError.
    std::vector<Unit*> GetUnitsOnPath(const std::string& key) const;
    // The units on a road without a copy (null for an unknown key); valid until
    // the next change of the registry.
    const std::vector<Unit*>* UnitsOnPath(const std::string& key) const { return unitsOnPath.Find(key); }
    // Every unit of every road, in registry order.
    std::vector<Unit*> GetAllActiveUnits() const;
    // Calls f(unit) for every unit of every road without copying; f must not
    // add or destroy units.
    template <class F> void ForEachUnit(F&& f) const
    {
        unitsOnPath.ForEach([&](const std::string&, const std::vector<Unit*>& units) {
            for (Unit* u : units) {
                f(*u);
            }
        });
    }
    std::size_t UnitCount() const;

    // Files a new unit under its road (Source, Destination); a road that is not
    // registered fails with KeyNotFoundError.
    void AddUnit(Unit& unit);
    void RemoveUnitFromPath(const std::string& key, Unit& unit);
    void CheckCollisions(float dt);
    void RemoveBridgeRoads(Bridge& bridge);
    void AddTornado(Tornado& tornado);
    void TornadoStateChange(ETornadoState state, Tornado& tornado);

    const std::vector<Tornado*>& Tornadoes() const { return tornadoes; }
    const std::vector<Tornado*>& TornadoesInExecution() const { return tornadoesInExecution; }

private:
    void TornadoStep();
    void DestroyAllUnits();
    // Moves a unit's destroy hook to the list under `key`.
    void HookRemoval(Unit& unit, const std::string& key);

    engine::OrderedMap<std::string, std::vector<Unit*>> unitsOnPath;
    std::vector<Tornado*> tornadoes;
    std::vector<Tornado*> tornadoesInExecution;
    bool firstInit = true;
    bool collisionsRegistered = false;
    std::vector<engine::Subscription> classWideSubscriptions;
    // Per tornado, its state subscription (ended when the lists are emptied).
    std::vector<engine::Subscription> tornadoSubscriptions;
    // Reused each frame by the tornado step.
    std::vector<Unit*> scratchUnits;
    std::vector<Tornado*> scratchDone;
};

} // namespace sim
