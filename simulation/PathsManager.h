#pragma once

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sim {

class Bridge;
class Road;
class Town;
class Tornado;
class Unit;
enum class ETornadoState : std::int32_t;

// The road registry of a level: one Road per road, keyed by the two towns'
// ids (smaller first), holding the units walking on it in the order they set
// out. Its one each-frame event runs the collision, arrival and tornado check
// and then moves every walking unit; it also moves units onto the new road
// when a bridge is built and keeps the level's tornadoes. One registry lives
// with the map for the whole program; Init empties it at every level load and
// the map registers the new level's roads. It owns its roads (kept for its
// whole life and reused by later levels) and holds plain pointers to towns,
// units and tornadoes, never owning one.
class PathsManager {
public:
    static constexpr const char* COLLISIONS_EVENT_ID = "CheckForCollisions";
    // Roads with at most this many units at the start of their turn are
    // walked unit against unit, without the order along the road.
    static constexpr std::size_t PLAIN_WALK_UNITS = 8;

    PathsManager();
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

    bool HasPath(const std::string& key) const { return roads.Contains(key); }
    std::size_t PathCount() const { return roads.Count(); }
    // Every road key, in registry order.
    std::vector<std::string> PathKeys() const;
    // A copy of the units on a road; an unknown key fails with KeyNotFoundError.
    std::vector<Unit*> GetUnitsOnPath(const std::string& key) const;
    // The units on a road without a copy (null for an unknown key); valid until
    // the next change of the registry.
    const std::vector<Unit*>* UnitsOnPath(const std::string& key) const;
    // Every unit of every road, in registry order.
    std::vector<Unit*> GetAllActiveUnits() const;
    // Calls f(unit) for every unit of every road without copying; f must not
    // add or destroy units.
    template <class F> void ForEachUnit(F&& f) const
    {
        roads.ForEach([&](const std::string&, Road* road) {
            for (Unit* u : RoadUnits(*road)) {
                f(*u);
            }
        });
    }
    std::size_t UnitCount() const;

    // Files a new unit under its road (Source, Destination); a road that is not
    // registered fails with KeyNotFoundError.
    void AddUnit(Unit& unit);
    void RemoveUnitFromPath(const std::string& key, Unit& unit);
    // The each-frame step: CheckCollisions, then MoveUnits.
    void Step(float dt);
    // For each road in registry order, each unit by index (the list re-read at
    // every step, so removals shift later units down and new units are met):
    // the later units within its engage distance, in list order, are collided
    // with it; then, unless it is at its destination, a unit that close to
    // its destination town reaches it. A unit destroyed during its own turn
    // takes no further part. Then the tornado check.
    void CheckCollisions(float dt);
    // Walks every unit filed before this frame's step began (a unit sent
    // during the step walks from the next one), unless it is fighting.
    void MoveUnits(float dt);
    void RemoveBridgeRoads(Bridge& bridge);
    void AddTornado(Tornado& tornado);
    void TornadoStateChange(ETornadoState state, Tornado& tornado);

    const std::vector<Tornado*>& Tornadoes() const { return tornadoes; }
    const std::vector<Tornado*>& TornadoesInExecution() const { return tornadoesInExecution; }

private:
    static const std::vector<Unit*>& RoadUnits(const Road& road);
    void TornadoStep();
    void DestroyAllUnits();
    // Empties the registry; the roads are kept for later levels.
    void ClearRoads();
    // Files the unit under `road` and makes its destroy hook remove it there.
    void File(Unit& unit, Road& road);
    // The collision turn of the unit at `index` with its engage distance:
    // true when it was destroyed.
    bool MeetLaterUnits(Road& road, std::size_t index, Unit& unit, float reach);
    // The same without a window (an engage distance that is not a finite
    // number of at least 0): every later unit, as the rule reads.
    static bool MeetEveryLaterUnit(const std::vector<Unit*>& units, std::size_t index, Unit& unit, float reach);

    engine::OrderedMap<std::string, Road*> roads;
    // Every road this registry made; those not in `roads` are spare.
    std::vector<std::unique_ptr<Road>> roadStore;
    std::vector<Road*> spareRoads;
    // Counts the steps, so that units sent during one walk from the next.
    std::uint64_t stepCount = 0;
    // Reused by every collision turn.
    std::vector<std::uint32_t> nearby;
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
