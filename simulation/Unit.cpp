/*
 * Carries a group of soldiers from one town to another and settles what it meets on the way. Init
 * places the unit at the edge of its origin and announces it; collisions then open a fight or
 * merge friendly units, and arrival either reinforces the town or opens an engagement with it.
 * Losing the last soldier, merging into another unit and joining a garrison all finish in
 * DestroyUnit, which ends the engagements and reports the end.
 */
#include "simulation/Unit.h"

#include "engine/core/AudioList.h"
#include "engine/core/ClassWideEvent.h"
#include "simulation/Configs.h"
#include "simulation/Engagement.h"
#include "simulation/GameAudio.h"
#include "simulation/Town.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

engine::Event<Unit*>& UnitCreatedEvent()
{
    static engine::ClassWideEvent<Unit*> event("Unit.onUnitCreated");
    return event.Get();
}

} // namespace

engine::Event<Unit*>& Unit::onUnitCreated()
{
    return UnitCreatedEvent();
}

Unit::Unit() : unitConfig(&Configs::GetUnitConfig()) {}

Unit::Unit(Town& origin, Town& target, ERace race, std::int32_t size) : unitConfig(&Configs::GetUnitConfig())
{
    Init(origin, target, race, size);
}

Unit::~Unit() = default;

// Clears what an earlier use left behind, including the listeners of onUnitDestroy. The creation
// event comes last, so its listeners see a finished unit and can subscribe to its destruction.
void Unit::Init(Town& origin, Town& target, ERace race, std::int32_t size)
{
    UnitHolder::Init();
    onUnitDestroy.Clear();
    engagements.clear();
    engaged = false;
    owner = race;
    source = &origin;
    destination = &target;
    normalizedMoveVector = (target.position - origin.position).Normalized();

    // Units leave from the town's edge: half its size on horizontal roads, the
    // full size on vertical ones.
    const float townSize = origin.TownConfig() != nullptr ? origin.TownConfig()->size : 1.0f;
    const float angle = engine::Vector2::Angle(engine::Vector2{1.0f, 0.0f}, normalizedMoveVector);
    // The sine blends the two sizes: for a town of size 2 the offset is 1 at 0 degrees, 1.5 at 30
    // and 2 at 90. The division turns degrees into radians.
    const float offset = engine::Lerp(townSize * 0.5f, townSize, std::sin(std::fmod(angle, 180.0f) / 57.29578f));
    SetPosition(origin.position + normalizedMoveVector * offset);

    soldierCount = size;
    atDestination = false;
    active = true;
    onUnitCreated().Raise(this);
}

void Unit::EngagementsChanged()
{
    engaged = !engagements.empty();
}

void Unit::KillSoldiers(std::int32_t amount)
{
    UnitHolder::KillSoldiers(amount);
    if (SoldierCount() == 0) {
        DestroyUnit();
    }
}

void Unit::DestroyUnit()
{
    if (!active) {
        return;
    }
    // Cleared before the engagements end, so a call that comes back here during the cleanup
    // returns at once and onUnitDestroy is raised once per Init.
    active = false;
    EndAllEngagements();
    onUnitDestroy.Raise();
}

void Unit::ChangeDestination(Town& town)
{
    atDestination = false;
    destination = &town;
}

void Unit::MoveBackToSource()
{
    if (source == nullptr) {
        return;
    }
    normalizedMoveVector = (source->position - position).Normalized();
    atDestination = false;
    destination = source;
}

void Unit::KillSoldiersByTornado(Tornado&)
{
    KillSoldiers(SoldierCount());
}

void Unit::AddUnits(std::int32_t n)
{
    SetSoldierCount(SoldierCount() + n);
}

void Unit::CollideWithOtherUnit(Unit& other)
{
    if (owner != other.owner) {
        // Both units hold the engagement after the first contact, so a repeated collision, from
        // either side, starts no second fight.
        const bool alreadyFighting = std::any_of(engagements.begin(), engagements.end(),
                                                 [&](const Engagement* e) { return e->Involves(other); });
        if (alreadyFighting) {
            return;
        }
        Engagement& engagement = Engagement::Create(*this, other);
        SetEngagement(engagement);
        other.SetEngagement(engagement);
        GameAudio().PlayAudio(other.SoldierCount() < SoldierCount() ? engine::AudioList::WINFIGHTWITHENEMYUNIT
                                                                    : engine::AudioList::LOSEFIGHTWITHENEMYUNIT);
        return;
    }
    // Friendly units with different destinations pass each other unchanged.
    if (destination == other.destination) {
        JoinUnits(other);
    }
}

// The unit nearer to the shared destination survives with the sum, so 5 and 3 become 8; at equal
// distance this unit stays. The soldiers are added before the other unit is destroyed.
void Unit::JoinUnits(Unit& other)
{
    const float otherDistance = engine::Vector2::Distance(other.position, destination->position);
    const float ownDistance = engine::Vector2::Distance(position, destination->position);
    if (otherDistance < ownDistance) {
        other.SetSoldierCount(other.SoldierCount() + SoldierCount());
        DestroyUnit();
    } else {
        SetSoldierCount(SoldierCount() + other.SoldierCount());
        other.DestroyUnit();
    }
}

void Unit::ReachDestination()
{
    atDestination = true;
    Town& town = *destination;
    if (town.Owner() == owner) {
        town.AddPopulation(SoldierCount());
        DestroyUnit();
        return;
    }
    const std::int32_t defenders = town.SoldierCount();
    Engagement& engagement = Engagement::Create(*this, town);
    SetEngagement(engagement);
    town.SetEngagement(engagement);
    // An empty garrison has nobody left to kill, so the capture is started here. The state check
    // keeps a second attacker from starting the siege again.
    if (defenders == 0 && town.TownState() != ETownState::BeingCaptured) {
        town.StartCapturing();
    }
}

} // namespace sim
