#pragma once

#include "engine/core/MathTypes.h"

namespace engine {
class BoxCollider;
}

namespace pres {

// Whether a world point lies strictly inside a box collider (a point on a
// face is outside). Stateless.
class BoxColliderOverlapsPoint {
public:
    static bool OverlapsPoint(const engine::BoxCollider& col, engine::Vector3 point);
};

} // namespace pres
