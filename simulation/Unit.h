#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "simulation/UnitHolder.h"
#include "simulation/config/UnitConfig.h"

#include <cstdint>

namespace sim {

class Town;
class Tornado;

// A group of soldiers walking along a road from the town that sent it (Source)
// to its Destination, in a straight line at the shared unit speed. It fights
// enemy units it meets on its road, merges with friendly units heading to the
// same town and, on arrival, reinforces its own town or attacks a foreign one.
// Unit objects are made and kept by the spawner (pooled and re-initialised by
// Init for each trip); towns and the road registry hold plain pointers. A unit
// never owns a town and never frees itself: DestroyUnit ends its trip and tells
// its listeners.
//
// The fields that the road registry reads of every unit in every frame
// (where it is, where it goes, whether it fights, whether anyone listens to
// its position) fill one cache line of their own: the unit is aligned to it,
// and they come first after the base. A battle of ten thousand units then
// walks one line per unit.
class alignas(64) Unit final : public UnitHolder {
public:
    // Kept by the road registry that filed the unit: the last registry step
    // in which the unit walked or was filed. A unit filed during a step walks
    // from the next one, and walks once per step.
    std::uint64_t walkStep = 0;

private:
    // The fields the registry reads of every unit in every frame come first
    // (with walkStep, and followed by the position listeners' count that the
    // walk reads), so that they share memory.
    UnitConfig* unitConfig = nullptr;
    Town* destination = nullptr;
    engine::Vector2 normalizedMoveVector;
    engine::Vector2 position;
    bool atDestination = false;
    bool active = false;
    // Whether the unit has fights, kept with the fields above so that the
    // walk does not read the list.
    bool engaged = false;
    ERace owner = ERace::Neutral;

public:
    // Raised with the new position by every write of Position. Listeners must
    // not send or destroy units (the road registry raises it while walking
    // its lists).
    engine::Event<engine::Vector2> onPositionChange;

private:
    Town* source = nullptr;

public:
    // A unit that has not been initialised yet (the spawner calls Init).
    Unit();
    // Makes a unit and starts its trip at once.
    Unit(Town& origin, Town& target, ERace race, std::int32_t size);
    ~Unit() override;

    // Raised when the unit is destroyed; Init drops every subscriber.
    engine::Event<> onUnitDestroy;
    // Class-wide: a unit has been initialised (the road registry files it).
    static engine::Event<Unit*>& onUnitCreated();

    // Starts a trip: a fresh id, the start position at origin's edge and the
    // soldiers; the road registry files the unit (onUnitCreated) and walks it
    // every frame from then on.
    void Init(Town& origin, Town& target, ERace race, std::int32_t size);
    // The holder's Init (a fresh id) stays callable beside the trip's.
    using UnitHolder::Init;

    ERace Owner() const override { return owner; }
    void KillSoldiers(std::int32_t amount) override;

    // Each frame (called by the road registry): walks unless engaged.
    void UpdatePosition(float dt)
    {
        if (!engaged) {
            SetPosition(position + normalizedMoveVector * (unitConfig->speed * dt));
        }
    }
    void CollideWithOtherUnit(Unit& other);
    void JoinUnits(Unit& other);
    void ReachDestination();
    // Ends the trip: every fight, then onUnitDestroy (the road registry drops
    // the unit). Does nothing on a unit that is not walking (already destroyed
    // or never started).
    void DestroyUnit();
    // A new destination; the direction of travel is kept.
    void ChangeDestination(Town& town);
    void MoveBackToSource();
    void KillSoldiersByTornado(Tornado& tornado);
    void AddUnits(std::int32_t n);

    engine::Vector2 Position() const { return position; }
    void SetPosition(engine::Vector2 value)
    {
        position = value;
        // Headless there is no listener, and a raise of an event without
        // one would only tidy its empty lists, which lie outside the
        // walk's memory of every unit.
        if (onPositionChange.HasSubscribers()) {
            onPositionChange.Raise(value);
        }
    }
    Town* Source() const { return source; }
    Town* Destination() const { return destination; }
    bool AtDestination() const { return atDestination; }
    engine::Vector2 NormalizedMoveVector() const { return normalizedMoveVector; }
    const UnitConfig& GetUnitConfig() const { return *unitConfig; }
    float EngageDistance() const { return unitConfig->engageDistance; }
    // True from Init to DestroyUnit.
    bool Active() const { return active; }

protected:
    void EngagementsChanged() override;
};

} // namespace sim
