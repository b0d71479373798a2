/*
 * Converts a scenery piece between the floats its callers use and the integer thousandths it
 * stores, so a position or scale read back is the rounded value, not the float passed in.
 */
#include "simulation/SceneryPiece.h"

#include "engine/core/SaturatingCast.h"

#include <cmath>
#include <utility>

namespace sim {

std::int32_t SceneryPiece::ToThousandthsRounded(float v)
{
    // 0.0625 gives exactly 62.5 and is stored as 62, while 0.1875 gives 187.5 and is stored as
    // 188.
    return engine::SaturatingToInt32(engine::RoundToEven(v * 1000.0f));
}

SceneryPiece::SceneryPiece(std::string name, engine::Vector3 newPosition, engine::Vector2 newScale)
    : sceneryName(std::move(name))
{
    ActualizePosition(newPosition);
    scale = {ToThousandthsRounded(newScale.x), ToThousandthsRounded(newScale.y)};
}

void SceneryPiece::ActualizePosition(engine::Vector3 p)
{
    position = {ToThousandthsRounded(p.x), ToThousandthsRounded(p.y), ToThousandthsRounded(p.z)};
}

void SceneryPiece::Destroy()
{
    onDestroy.Raise();
}

engine::Vector3 SceneryPiece::Position() const
{
    return {static_cast<float>(position.x) / 1000.0f, static_cast<float>(position.y) / 1000.0f,
            static_cast<float>(position.z) / 1000.0f};
}

engine::Vector2 SceneryPiece::Scale() const
{
    return {static_cast<float>(scale.x) / 1000.0f, static_cast<float>(scale.y) / 1000.0f};
}

} // namespace sim
