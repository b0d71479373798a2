#include "simulation/PathsManager.h"

#include "engine/core/Errors.h"
#include "simulation/Bridge.h"
#include "simulation/TimeEvents.h"
#include "simulation/Tornado.h"
#include "simulation/Town.h"
#include "simulation/Unit.h"

#include <algorithm>

namespace sim {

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
    TimeEvents::AddUpdateEvent(COLLISIONS_EVENT_ID, [this](float dt) { CheckCollisions(dt); });
    collisionsRegistered = true;
    unitsOnPath.Clear();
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
    unitsOnPath.Clear();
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

void PathsManager::RegisterPath(const Town& a, const Town& b)
{
    const std::string key = GetKey(a, b);
    if (!unitsOnPath.Contains(key)) {
        unitsOnPath.Add(key, {});
    }
}

std::string PathsManager::GetKey(const Town& a, const Town& b)
{
    const auto [low, high] = std::minmax(a.id, b.id);
    return std::to_string(low) + "_" + std::to_string(high);
}

std::vector<std::string> PathsManager::PathKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(unitsOnPath.Count());
    unitsOnPath.ForEach([&](const std::string& key, const std::vector<Unit*>&) { keys.push_back(key); });
    return keys;
}

std::vector<Unit*> PathsManager::GetUnitsOnPath(const std::string& key) const
{
    return unitsOnPath.At(key);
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
    unitsOnPath.ForEach([&](const std::string&, const std::vector<Unit*>& units) { n += units.size(); });
    return n;
}

void PathsManager::HookRemoval(Unit& unit, const std::string& key)
{
    unit.onUnitDestroy.Subscribe([this, key, u = &unit] { RemoveUnitFromPath(key, *u); });
}

void PathsManager::AddUnit(Unit& unit)
{
    const std::string key = GetKey(*unit.Source(), *unit.Destination());
    std::vector<Unit*>* list = unitsOnPath.Find(key);
    if (list == nullptr) {
        throw engine::KeyNotFoundError("The given key '" + key + "' was not present in the dictionary of roads");
    }
    list->push_back(&unit);
    HookRemoval(unit, key);
}

void PathsManager::RemoveUnitFromPath(const std::string& key, Unit& unit)
{
    if (std::vector<Unit*>* list = unitsOnPath.Find(key)) {
        auto it = std::find(list->begin(), list->end(), &unit);
        if (it != list->end()) {
            list->erase(it);
        }
    }
}

void PathsManager::CheckCollisions(float)
{
    // Lists are re-read at every step: units destroyed meanwhile shift the
    // later ones down, and sends started by arrivals append to them.
    for (std::size_t s = 0; s < unitsOnPath.SlotCount(); ++s) {
        if (unitsOnPath.SlotEntry(s) == nullptr) {
            continue;
        }
        auto units = [this, s]() -> std::vector<Unit*>& { return unitsOnPath.SlotEntry(s)->second; };
        for (std::size_t i = 0; i < units().size(); ++i) {
            Unit* u = units()[i];
            const std::int32_t uid = u->Id();
            const float reach = u->EngageDistance();
            // A unit merged away (or parked and handed out again) during its
            // own step takes no further part in it.
            auto gone = [u, uid] { return !u->Active() || u->Id() != uid; };
            bool skipped = false;
            if (units().size() >= 2) {
                for (std::size_t j = i + 1; j < units().size(); ++j) {
                    Unit* v = units()[j];
                    if (engine::Vector2::Distance(u->Position(), v->Position()) <= reach) {
                        u->CollideWithOtherUnit(*v);
                        if (gone()) {
                            skipped = true;
                            break;
                        }
                    }
                }
            }
            if (skipped) {
                continue;
            }
            if (!u->AtDestination() && engine::Vector2::Distance(u->Position(), u->Destination()->position) <= reach) {
                u->ReachDestination();
            }
        }
    }
    TornadoStep();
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
        if (const std::vector<Unit*>* list = unitsOnPath.Find(t->PathKey())) {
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
    const std::string newKey = GetKey(*t0, *t1);
    const std::vector<Town*> ends = bridge.attachedTowns;
    for (Town* t : ends) {
        const std::string oldKey = GetKey(bridge, *t);
        std::vector<Unit*>* oldList = unitsOnPath.Find(oldKey);
        if (oldList == nullptr) {
            continue;
        }
        const std::vector<Unit*> moving = *oldList;
        for (Unit* u : moving) {
            HookRemoval(*u, newKey);
            RemoveUnitFromPath(oldKey, *u);
            unitsOnPath.At(newKey).push_back(u);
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
