/*
 * Maps progress from 0 to 1 onto a curve with the same end points, one formula per ease kind.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float EvaluateEase(EEase ease, float t)
{
    // Progress outside the range is held at the nearest end.
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float BACK = 1.70158f;
    constexpr float PI = std::numbers::pi_v<float>;
    switch (ease) {
    case EEase::Linear:
        return t;
    case EEase::InQuad:
        return t * t;
    case EEase::OutQuad:
        return t * (2.0f - t);
    case EEase::InOutQuad:
        // Both halves give 0.5 at the middle, so the curve has no jump.
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case EEase::InSine:
        return 1.0f - std::cos(t * PI * 0.5f);
    case EEase::OutSine:
        return std::sin(t * PI * 0.5f);
    case EEase::InOutSine:
        return -0.5f * (std::cos(PI * t) - 1.0f);
    // Dips below 0 first: about -0.088 at t = 0.5. OutBack mirrors it and reaches about 1.088
    // there.
    case EEase::InBack:
        return t * t * ((BACK + 1.0f) * t - BACK);
    case EEase::OutBack: {
        const float u = t - 1.0f;
        return u * u * ((BACK + 1.0f) * u + BACK) + 1.0f;
    }
    case EEase::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
    }
    // A value matching no case behaves as Linear.
    return t;
}

} // namespace engine
