#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"

#include <cstdint>
#include <vector>

namespace sim {

// The terrain deformation grid of a level. `values` (map units) is what the
// terrain mesh and brush work on; `intValues` (thousandths, floored) is what
// the level file keeps. Owned by the map; it never draws and never reads files.
class TerrainData {
public:
    // Class-wide: the terrain was edited (raised by UpdateChange).
    static engine::Event<TerrainData&>& onTerrainDataChange();

    // Saved in the level file, in this order.
    std::vector<engine::Vector2Int> intValues;
    engine::Vector2Int mapSize;
    std::int32_t resolutionMultiplier = 0;

    // Not saved: the grid in map units.
    std::vector<engine::Vector2> values;

    // `values` becomes `size` zero vectors; the map size and resolution are stored.
    void InitNew(std::int32_t size, engine::Vector2Int newMapSize, std::int32_t newResolutionMultiplier);
    // `values` = intValues / 1000.
    void LoadValues();
    // `intValues` = floor(values × 1000), component-wise.
    void PreSave();
    // Raises onTerrainDataChange, then PreSave.
    void UpdateChange();
    // Every value becomes zero, then UpdateChange.
    void Reset();

    // The fixed-point conversions, also used by tests: floor of v × 1000
    // (saturated to the 32-bit range, NaN gives 0) and n / 1000.
    static std::int32_t ToThousandthsFloor(float v);
    static float FromThousandths(std::int32_t n);
};

} // namespace sim
