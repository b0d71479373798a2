#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"

#include <string>

namespace sim {

// One decoration piece of a level (a tree, a rock): the name of its scenery
// configuration, and its position and scale in integer thousandths, rounded
// halves to even. Owned by the map's scenery list; its view listens to
// onDestroy. Destroy never removes the piece from any list.
class SceneryPiece {
public:
    SceneryPiece() = default;
    SceneryPiece(std::string name, engine::Vector3 newPosition, engine::Vector2 newScale);
    SceneryPiece(const SceneryPiece&) = delete;
    SceneryPiece& operator=(const SceneryPiece&) = delete;

    // Raised by Destroy; the view removes itself.
    engine::Event<> onDestroy;

    // Saved in the level file, in this order.
    std::string sceneryName;
    engine::Vector3Int position;
    engine::Vector2Int scale;

    // Stores `p` in thousandths (rounded, halves to even).
    void ActualizePosition(engine::Vector3 p);
    void Destroy();

    engine::Vector3 Position() const;
    engine::Vector2 Scale() const;

    // v × 1000 rounded, halves to the even neighbour; saturated to the 32-bit
    // range, NaN gives 0.
    static std::int32_t ToThousandthsRounded(float v);
};

} // namespace sim
