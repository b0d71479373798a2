#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "simulation/config/ConfigEnums.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class TextMesh;
}

namespace sim {
class Unit;
}

namespace pres {

class UnitModule;

// The view of one moving group: it follows its Unit, shows the soldier count
// and up to nine soldier figures in fixed formation slots, all facing the
// compass direction nearest to the group's way. It owns its Unit model object
// (a parked view keeps it, and the scene pool re-initialises it for the next
// trip), so the unit outlives every trip the model refers to. Made and parked
// only by the scene pool; it never destroys itself or changes the model.
class UnitObject : public engine::Component {
public:
    static constexpr std::int32_t MODUL_UNIT_SIZE = 1;
    static constexpr float MAX_ANGLE_DIFF = 22.5f;
    static constexpr int MAX_MODULES = 9;
    static constexpr float moduleDistance = 0.15f;

    // Soldier count label (authoring data).
    engine::TextMesh* countText = nullptr;

    // The nine formation offsets from the group's centre, in slot order.
    static const std::array<engine::Vector2, MAX_MODULES>& ModulePositions();
    // The facing for a move direction: the first of N, S, E, W, NE, SE, SW, NW
    // within MAX_ANGLE_DIFF; a direction on a sector border takes the nearest
    // direction clockwise from north instead, and a zero vector keeps
    // `previous` (S when there is none), so a figure always has frames.
    static sim::EOrientation OrientationFor(engine::Vector2 moveVector, sim::EOrientation previous);

    // The model group; made by the scene pool on first use.
    sim::Unit* Unit() const { return unit.get(); }
    sim::Unit& EnsureUnit();

    void Init();
    void OnPositionChangeHandler(engine::Vector2 position);
    void OnSoldierCountChangeHandler(std::int32_t soldierCount);
    void DestroyUnit();
    void AddModules(int newModuleCount);
    void KillModules(int amount);
    void ReleaseModules();

    sim::EOrientation Orientation() const { return orientation; }
    const std::vector<UnitModule*>& Modules() const { return modules; }
    bool CountTextVisible() const;
    // Whether the count should show by itself (the debug threshold); the
    // label layout may still fold it into a neighbour's or move it.
    bool CountWanted() const { return countWanted; }

    UnitObject();
    ~UnitObject() override;

protected:
    void OnDestroy() override;

private:
    void SpawnModuleAt(int slot);
    void RefreshCountText(std::int32_t soldierCount);

    std::unique_ptr<sim::Unit> unit;
    sim::EOrientation orientation = sim::EOrientation::None;
    std::vector<UnitModule*> modules;
    bool countWanted = false;
    engine::Subscription positionSubscription;
    engine::Subscription countSubscription;
    engine::Subscription destroySubscription;
};

} // namespace pres
