#pragma once

#include "engine/core/MathTypes.h"

namespace engine {

class Collider;

// Where a ray met a collider: the collider, the world point and the distance
// along the ray from its origin.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    float distance = 0.0f;
};

} // namespace engine
