#include "simulation/SceneryPiece.h"

#include <cmath>
#include <limits>
#include <utility>

namespace sim {

std::int32_t SceneryPiece::ToThousandthsRounded(float v)
{
    const float scaled = engine::RoundToEven(v * 1000.0f);
    if (std::isnan(scaled)) {
        return 0;
    }
    if (scaled >= 2147483648.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (scaled <= -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(scaled);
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
