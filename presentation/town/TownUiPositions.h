#pragma once

#include "engine/core/MathTypes.h"
#include "simulation/Enums.h"

namespace pres {

// Where a town view puts its labels for one label position of the town: the
// growth bar and the count label (for a neutral town and for a taken one,
// which shows stars), as offsets from the town's centre in world units. A
// plain record of authoring data held by the town view.
struct TownUiPositions {
    sim::ETownUIPosition townUiPosition = sim::ETownUIPosition::Top;
    engine::Vector2 unitGrowthPosition;
    engine::Vector2 unitCountPositionNeutral;
    engine::Vector2 unitCountPositionTaken;
};

} // namespace pres
