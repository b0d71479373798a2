#pragma once

#include "engine/core/MathTypes.h"

#include <cmath>

namespace engine {

// A half-line in world space: origin and a unit direction.
struct Ray {
    Vector3 origin;
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(Normalise(d)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    static Vector3 Normalise(Vector3 v)
    {
        const float m = v.Magnitude();
        return m > 1e-12f ? v / m : Vector3{0.0f, 0.0f, 1.0f};
    }
};

} // namespace engine
