#pragma once

#include "simulation/IUnitSpawner.h"
#include "simulation/config/TornadoConfig.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace sim {

class Tornado;

// The headless spawner: makes units and keeps every one it made for the whole
// program, handing destroyed ones out again (a parked unit is re-initialised
// by Unit::Init); it frees none during a level. It also makes and owns the
// tornadoes of dungeons, with its own TornadoConfig, and drops them when the
// level is released. It never draws.
class PooledUnitSpawner : public IUnitSpawner {
public:
    PooledUnitSpawner();
    ~PooledUnitSpawner() override;

    Unit* SpawnUnit(Town& origin, Town& target, std::int32_t size) override;
    void SpawnBeast(Dungeon& origin, EDungeonType type) override;
    void ReleaseLevel() override;

    // The tuning given to every tornado made from now on.
    TornadoConfig& GetTornadoConfig() { return tornadoConfig; }
    // Units made so far (walking and parked).
    std::size_t UnitsMade() const { return units.size(); }
    std::size_t UnitsParked() const { return freeUnits.size(); }
    const std::vector<std::unique_ptr<Tornado>>& Tornadoes() const { return tornadoes; }

private:
    void Park(Unit* unit);

    std::vector<std::unique_ptr<Unit>> units;
    std::vector<Unit*> freeUnits;
    std::vector<std::unique_ptr<Tornado>> tornadoes;
    TornadoConfig tornadoConfig;
};

} // namespace sim
