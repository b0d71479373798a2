#pragma once

#include "engine/camera/Ray.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

// A shape on a scene object that ray queries can hit. It is on its object's
// layer and takes part while it is enabled and its object active: enabled
// colliders are listed class-wide in enable order, which is the order ties are
// broken in. Subclasses give the shape in the object's local space (it
// follows the object's position, rotation about z and scale). Owned by its
// GameObject like any component; never moves its object.
class Collider : public Component {
public:
    // Distance along the ray to where it enters the shape, if it does at a
    // distance in [0, maxDistance]. A ray starting inside the shape does not
    // hit it.
    virtual std::optional<float> Intersect(const Ray& ray, float maxDistance) const = 0;

    static const std::vector<Collider*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
