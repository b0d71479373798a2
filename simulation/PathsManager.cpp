#include "simulation/PathsManager.h"

#include "engine/core/Errors.h"
#include "simulation/Bridge.h"
#include "simulation/Road.h"
#include "simulation/TimeEvents.h"
#include "simulation/Tornado.h"
#include "simulation/Town.h"
#include "simulation/Unit.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace sim {

namespace {

// Vector2::Distance(a, b) <= reach, with most pairs told apart without the
// square root: a squared distance above reach squared by a tenth of a percent
// (in double, so that it neither overflows nor loses precision for tiny
// distances) has a root beyond reach whatever the float rounding of either
// side; the rest, and every reach that is not a number, take the exact test.
bool WithinReach(engine::Vector2 a, engine::Vector2 b, float reach)
{
    const engine::Vector2 d = a - b;
    const float squared = d.SqrMagnitude();
    const double r = reach;
    if (static_cast<double>(squared) > r * r * 1.001) {
        return false;
    }
    return engine::Vector2::Distance(a, b) <= reach;
}

} // namespace

PathsManager::PathsManager() = default;

PathsManager::~PathsManager()
{
    ReleaseLevel();
}

void PathsManager::Init()
{
    if (firstInit) {
        classWideSubscriptions.push_back(engine::Subscribe(Unit::onUnitCreated(), [this](Unit* u) { AddUnit(*u); }));
        classWideSubscriptions.push_back(
            engine::Subscribe(Bridge::OnBridgeBuild(), [this](Bridge* b) { RemoveBridgeRoads(*b); }));
        classWideSubscriptions.push_back(
            engine::Subscribe(Tornado::OnTornadoCreated(), [this](Tornado* t) { AddTornado(*t); }));
        firstInit = false;
    }
    DestroyAllUnits();
    // A level loaded without clearing the scheduler still has the old check.
    TimeEvents::RemoveAction(COLLISIONS_EVENT_ID, false);
    TimeEvents::AddUpdateEvent(COLLISIONS_EVENT_ID, [this](float dt) { Step(dt); });
    collisionsRegistered = true;
    ClearRoads();
    tornadoSubscriptions.clear();
    tornadoes.clear();
    tornadoesInExecution.clear();
}

void PathsManager::ReleaseLevel()
{
    DestroyAllUnits();
    for (Tornado* t : std::vector<Tornado*>(tornadoes)) {
        t->Destroy();
    }
    // Only this registry's own check: a map made just to parse a file must
    // not take the running level's.
    if (collisionsRegistered) {
        TimeEvents::RemoveAction(COLLISIONS_EVENT_ID, false);
        collisionsRegistered = false;
    }
    ClearRoads();
    tornadoSubscriptions.clear();
    tornadoes.clear();
    tornadoesInExecution.clear();
}

void PathsManager::DestroyAllUnits()
{
    for (Unit* u : GetAllActiveUnits()) {
        u->DestroyUnit();
    }
}

void PathsManager::ClearRoads()
{
    roads.ForEach([this](const std::string&, Road* road) { spareRoads.push_back(road); });
    roads.Clear();
}

const std::vector<Unit*>& PathsManager::RoadUnits(const Road& road)
{
    return road.Units();
}

void PathsManager::RegisterPath(const Town& a, const Town& b)
{
    const std::string key = GetKey(a, b);
    if (roads.Contains(key)) {
        return;
    }
    if (spareRoads.empty()) {
        roadStore.push_back(std::make_unique<Road>());
        spareRoads.push_back(roadStore.back().get());
    }
    Road* road = spareRoads.back();
    spareRoads.pop_back();
    // The axis runs from the town with the smaller id, as the key does.
    const Town& low = a.id <= b.id ? a : b;
    const Town& high = a.id <= b.id ? b : a;
    road->Reset(low.position, high.position);
    roads.Add(key, road);
}

std::string PathsManager::GetKey(const Town& a, const Town& b)
{
    const auto [low, high] = std::minmax(a.id, b.id);
    return std::to_string(low) + "_" + std::to_string(high);
}

std::vector<std::string> PathsManager::PathKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(roads.Count());
    roads.ForEach([&](const std::string& key, Road*) { keys.push_back(key); });
    return keys;
}

const std::vector<Unit*>* PathsManager::UnitsOnPath(const std::string& key) const
{
    Road* const* road = roads.Find(key);
    return road == nullptr ? nullptr : &(*road)->Units();
}

std::vector<Unit*> PathsManager::GetUnitsOnPath(const std::string& key) const
{
    return roads.At(key)->Units();
}

std::vector<Unit*> PathsManager::GetAllActiveUnits() const
{
    std::vector<Unit*> all;
    ForEachUnit([&](Unit& u) { all.push_back(&u); });
    return all;
}

std::size_t PathsManager::UnitCount() const
{
    std::size_t n = 0;
    roads.ForEach([&](const std::string&, Road* road) { n += road->Units().size(); });
    return n;
}

void PathsManager::File(Unit& unit, Road& road)
{
    road.Append(unit);
    // Two pointers: the hook fits in the std::function without allocating.
    unit.onUnitDestroy.Subscribe([r = &road, u = &unit] { r->Remove(*u); });
}

void PathsManager::AddUnit(Unit& unit)
{
    const std::string key = GetKey(*unit.Source(), *unit.Destination());
    Road** road = roads.Find(key);
    if (road == nullptr) {
        throw engine::KeyNotFoundError("The given key '" + key + "' was not present in the dictionary of roads");
    }
    File(unit, **road);
    // A unit sent during this frame's step walks from the next one, as it
    // would with an event of its own added while the each-frame pass runs.
    unit.walkStep = stepCount;
}

void PathsManager::RemoveUnitFromPath(const std::string& key, Unit& unit)
{
    if (Road** road = roads.Find(key)) {
        (*road)->Remove(unit);
    }
}

void PathsManager::Step(float dt)
{
    ++stepCount;
    CheckCollisions(dt);
    MoveUnits(dt);
}

void PathsManager::CheckCollisions(float)
{
    // A road stays in place while the registry changes (it is held by
    // pointer); its list is re-read at every step: units destroyed meanwhile
    // shift the later ones down, and sends started by arrivals append to it.
    for (std::size_t s = 0; s < roads.SlotCount(); ++s) {
        const auto* slot = roads.SlotEntry(s);
        if (slot == nullptr) {
            continue;
        }
        Road& road = *slot->second;
        const std::vector<Unit*>& units = road.Units();
        if (units.empty()) {
            continue;
        }
        // On a short road the plain walk is cheaper than keeping the order;
        // the choice holds for the whole walk of the road.
        if (units.size() <= PLAIN_WALK_UNITS) {
            for (std::size_t i = 0; i < units.size(); ++i) {
                Unit* u = units[i];
                const float reach = u->EngageDistance();
                if (units.size() >= 2 && MeetEveryLaterUnit(units, i, *u, reach)) {
                    continue;
                }
                if (!u->AtDestination() && WithinReach(u->Position(), u->Destination()->position, reach)) {
                    u->ReachDestination();
                }
            }
            continue;
        }
        road.Refresh();
        // Whether the candidates hold changes only with the list, so it is
        // read again only after a turn that made a call.
        bool paired = road.Paired();
        const float pairedReach = road.PairedReach();
        for (std::size_t i = 0; i < units.size(); ++i) {
            Unit* u = units[i];
            const float reach = u->EngageDistance();
            // Most units have no candidate: that is known without a call.
            std::size_t candidates = 1;
            if (paired && reach <= pairedReach) {
                road.Candidates(i, candidates);
            }
            if (units.size() >= 2 && candidates != 0) {
                const bool gone = MeetLaterUnits(road, i, *u, reach);
                paired = road.Paired();
                if (gone) {
                    continue;
                }
            }
            if (!u->AtDestination() && WithinReach(u->Position(), u->Destination()->position, reach)) {
                u->ReachDestination();
                paired = road.Paired();
            }
        }
    }
    TornadoStep();
}

bool PathsManager::MeetLaterUnits(Road& road, std::size_t index, Unit& unit, float reach)
{
    const std::vector<Unit*>& units = road.Units();
    Unit* u = &unit;
    // Units outside the window are never within reach, so visiting only the
    // candidates, in list order, makes the same calls as testing every later
    // unit. Those of the sweep hold while the list is unchanged, for an
    // engage distance up to the one they were found for (a smaller or
    // negative one only makes them more than needed).
    const std::uint32_t* candidate = nullptr;
    std::size_t count = 0;
    if (road.Paired() && reach <= road.PairedReach()) {
        candidate = road.Candidates(index, count);
        if (count == 0) {
            return false;
        }
    }
    double at = 0.0;
    double window = -1.0;
    auto lookUp = [&](std::size_t after) {
        road.Near(at - window, at + window, after, nearby);
        candidate = nearby.data();
        count = nearby.size();
    };
    if (candidate == nullptr) {
        at = road.Projection(u->Position());
        window = Road::Window(at, reach);
        if (window < 0.0) {
            if (reach >= 0.0f && std::isfinite(reach)) {
                return false; // a position that is not finite is within no such distance of anything
            }
            return MeetEveryLaterUnit(units, index, *u, reach);
        }
        lookUp(index);
    }
    // A unit merged away (or parked and handed out again) during its own
    // turn takes no further part in it.
    const std::int32_t uid = u->Id();
    std::uint64_t changes = road.Changes();
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t j = candidate[k];
        if (!(engine::Vector2::Distance(u->Position(), units[j]->Position()) <= reach)) {
            continue;
        }
        u->CollideWithOtherUnit(*units[j]);
        if (!u->Active() || u->Id() != uid) {
            return true;
        }
        // A call that changed the list (a merge destroyed a unit, an arrival
        // sent one) renumbered it: the candidates are looked up again after
        // the index just visited, in the changed list.
        if (road.Changes() != changes) {
            changes = road.Changes();
            if (window < 0.0) {
                at = road.Projection(u->Position());
                window = Road::Window(at, reach);
            }
            lookUp(j);
            k = static_cast<std::size_t>(-1);
        }
    }
    return false;
}

bool PathsManager::MeetEveryLaterUnit(const std::vector<Unit*>& units, std::size_t index, Unit& unit, float reach)
{
    const std::int32_t uid = unit.Id();
    for (std::size_t j = index + 1; j < units.size(); ++j) {
        if (engine::Vector2::Distance(unit.Position(), units[j]->Position()) <= reach) {
            unit.CollideWithOtherUnit(*units[j]);
            if (!unit.Active() || unit.Id() != uid) {
                return true;
            }
        }
    }
    return false;
}

void PathsManager::MoveUnits(float dt)
{
    const std::uint64_t step = stepCount;
    roads.ForEach([step, dt](const std::string&, Road* road) {
        // Walking sends and destroys nothing (nor may the position
        // listeners), so the list stays as it is.
        Unit* const* const units = road->Units().data();
        const std::size_t n = road->Units().size();
        for (std::size_t i = 0; i < n; ++i) {
            Unit* u = units[i];
            // A unit listed twice (filed again without being destroyed)
            // still walks once.
            if (u->walkStep < step) {
                u->walkStep = step;
                u->UpdatePosition(dt);
            }
        }
    });
}

void PathsManager::TornadoStep()
{
    if (tornadoesInExecution.empty()) {
        return;
    }
    scratchDone.clear();
    for (std::size_t k = 0; k < tornadoesInExecution.size(); ++k) {
        Tornado* t = tornadoesInExecution[k];
        const engine::Vector2 at = t->Position();
        if (engine::Vector2::Distance(at, t->SelectedTown()->position) < Tornado::RANGE) {
            t->SelectedTown()->SetSoldierCount(0);
        }
        if (engine::Vector2::Distance(at, t->SelectedAttachedTown()->position) < Tornado::RANGE) {
            t->SelectedAttachedTown()->SetSoldierCount(0);
            scratchDone.push_back(t);
            t->Disable();
            t->CreateTornadoInRandomTime();
        }
        if (const std::vector<Unit*>* list = UnitsOnPath(t->PathKey())) {
            scratchUnits.assign(list->begin(), list->end());
            for (Unit* u : scratchUnits) {
                if (u->Active() && engine::Vector2::Distance(at, u->Position()) < Tornado::RANGE) {
                    u->DestroyUnit();
                }
            }
        }
    }
    for (Tornado* t : scratchDone) {
        auto it = std::find(tornadoesInExecution.begin(), tornadoesInExecution.end(), t);
        if (it != tornadoesInExecution.end()) {
            tornadoesInExecution.erase(it);
        }
    }
}

void PathsManager::RemoveBridgeRoads(Bridge& bridge)
{
    if (bridge.attachedTowns.size() < 2) {
        throw engine::IndexOutOfRangeError("bridge " + std::to_string(bridge.id) +
                                           " needs two attached towns to be built");
    }
    Town* t0 = bridge.attachedTowns[0];
    Town* t1 = bridge.attachedTowns[1];
    RegisterPath(*t0, *t1);
    t0->AttachTown(*t1);
    Road& newRoad = *roads.At(GetKey(*t0, *t1));
    const std::vector<Town*> ends = bridge.attachedTowns;
    for (Town* t : ends) {
        Road** oldRoad = roads.Find(GetKey(bridge, *t));
        if (oldRoad == nullptr) {
            continue;
        }
        const std::vector<Unit*> moving = (*oldRoad)->Units();
        for (Unit* u : moving) {
            // The hook of the old road finds nothing there any more.
            (*oldRoad)->Remove(*u);
            File(*u, newRoad);
            for (Town* t2 : ends) {
                if (t2 != u->Source()) {
                    u->ChangeDestination(*t2);
                }
            }
        }
    }
}

void PathsManager::AddTornado(Tornado& tornado)
{
    tornadoes.push_back(&tornado);
    tornadoSubscriptions.push_back(engine::Subscribe(
        tornado.OnStateChange, [this, t = &tornado](ETornadoState state) { TornadoStateChange(state, *t); }));
}

void PathsManager::TornadoStateChange(ETornadoState state, Tornado& tornado)
{
    switch (state) {
    case ETornadoState::Creating:
        tornado.SetPathKey(GetKey(*tornado.SelectedTown(), *tornado.SelectedAttachedTown()));
        break;
    case ETornadoState::Executing:
        tornadoesInExecution.push_back(&tornado);
        break;
    case ETornadoState::None:
    case ETornadoState::Disabled:
    case ETornadoState::Destroyed:
        break;
    default:
        throw engine::ArgumentOutOfRangeError("state: " + std::to_string(static_cast<int>(state)) +
                                              " is not a tornado state");
    }
}

} // namespace sim
