#pragma once

#include "engine/camera/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

#include <limits>
#include <optional>
#include <vector>

namespace engine {

// Ray queries against the enabled colliders (3D shapes: an orthographic
// camera's ray runs along +z through them). Stateless; never changes a
// collider.
class Physics {
public:
    // The nearest collider on a layer of the mask that the ray enters within
    // maxDistance; among equally near ones, the one enabled first.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                             LayerMask mask = LayerMask::Everything());
    // Every such hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              LayerMask mask = LayerMask::Everything());
};

} // namespace engine
