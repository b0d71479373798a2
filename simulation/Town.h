#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "simulation/Enums.h"
#include "simulation/UnitHolder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// A town-like entity of a level: an ordinary town, and the base of dungeons,
// bridges and narrow passages. It holds the fields saved in the level file
// (id, attached ids, label position, owner, level, base population, position)
// and the state rebuilt at load. The map owns every town; other towns, the road
// registry and views hold plain pointers that the map keeps valid until the
// town is marked Removed and dropped. A town never owns another town and never
// frees anything it points to.
class Town : public UnitHolder {
public:
    // A town with fewer soldiers sends nothing.
    static constexpr std::int32_t MIN_SENT_SOLDIERS = 1;

    Town() = default;
    ~Town() override = default;

    // Saved in the level file, in this order (after the id of UnitHolder).
    std::vector<std::int32_t> attachedTownsIds;
    ERace owner = ERace::Neutral;
    std::int32_t level = 0;
    std::int32_t basePopulation = 0;
    engine::Vector2 position;

    // Rebuilt at load from attachedTownsIds (Map::AttachTowns); never saved.
    std::vector<Town*> attachedTowns;
    // Ids of joined towns whose road runs through a narrow passage.
    std::vector<std::int32_t> attachedTownsNarrowPassageIds;
    // Scheduler ids, set by InitFromSave.
    std::string growingEventId;
    std::string beingCapturedEventId;
    std::string sendSoldiersEventId;

    // Raised when TownState is written with a different value.
    engine::Event<ETownState> OnTownStateChange;
    // Raised when TownInternalState is written with a different value.
    engine::Event<ETownInternalState> OnTownInternalStateChange;
    // Raised by every write of TownUiPosition.
    engine::Event<Town*, ETownUIPosition> OnTownUIPositionChanged;

    // Class-wide: the end of every capture, then the captured town.
    static engine::Event<>& OnAnyTownCaptured();
    static engine::Event<Town*>& OnTownCaptured();
    // Class-wide: (owner, count) at load with the starting garrison, and with 1
    // at each growth tick.
    static engine::Event<ERace, std::int32_t>& OnGenerateSoldiers();

    ERace Owner() const override { return owner; }
    bool AIControlled() const { return IsAIRace(owner); }

    ETownType TownType() const { return townType; }
    ETownState TownState() const { return townState; }
    void SetTownState(ETownState state);
    ETownInternalState TownInternalState() const { return townInternalState; }
    void SetTownInternalState(ETownInternalState state);
    ETownUIPosition TownUiPosition() const { return townUiPosition; }
    void SetTownUiPosition(ETownUIPosition uiPosition);

    // Rebuilds the state that the level file does not hold; each kind has its
    // own version. Called once per entity by Map::Load, after the roads.
    virtual void InitFromSave();

    // Reserves the id in the shared id space and starts the garrison at the
    // base population.
    void BaseInit();

    // Joins this town and `other` both ways (pointers and ids); false when
    // `other` is this town or already attached.
    bool AttachTown(Town& other);
    // Removes the road both ways when `other` is attached and not this town.
    void RemoveAttachedTown(Town& other);
    bool IsTownAttached(const Town& other) const;

protected:
    ETownUIPosition townUiPosition = ETownUIPosition::Top;
    ETownType townType = ETownType::Town;
    ETownState townState = ETownState::None;
    ETownInternalState townInternalState = ETownInternalState::None;
};

} // namespace sim
