#include "framework/MathUtils.h"

#include <cmath>
#include <string>

namespace fw {

MathUtils::ClosestAngle MathUtils::GetClosestAngle(int n, engine::Vector2 direction)
{
    if (n < 1) {
        throw engine::IndexOutOfRangeError("GetClosestAngle needs at least one direction, got " + std::to_string(n));
    }
    // Clockwise angle from up, in [0, 360).
    const float signedToUp = engine::Vector2::SignedAngle(direction.Normalized(), engine::Vector2::Up());
    float a = std::fmod(signedToUp + 360.0f, 360.0f);
    if (!std::isfinite(a)) {
        a = 0.0f; // a direction with infinite parts has no angle: treat it as up
    }
    const int rounded = engine::RoundToEvenInt(a * static_cast<float>(n) / 360.0f);
    const float step = 360.0f / static_cast<float>(n);
    ClosestAngle result;
    // Rounding up to n means "up" seen from just left of it: its angle counts as
    // 360, which keeps the leftover within half a step.
    result.angleLeft = a - step * static_cast<float>(rounded);
    result.index = rounded >= n ? 0 : rounded;
    return result;
}

} // namespace fw
