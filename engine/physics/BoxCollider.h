#pragma once

#include "engine/core/MathTypes.h"
#include "engine/physics/Collider.h"

namespace engine {

// A box centred on `center` with edge lengths `size`, in its object's local
// space (so it turns with the object's rotation about z and scales with it).
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(Vector3 size, Vector3 center = {}) : m_Size(size), m_Center(center) {}

    Vector3 Size() const { return m_Size; }
    void SetSize(Vector3 size) { m_Size = size; }
    Vector3 Center() const { return m_Center; }
    void SetCenter(Vector3 center) { m_Center = center; }

    // World-space axis-aligned bounds (of the rotated box).
    Vector3 BoundsMin() const;
    Vector3 BoundsMax() const;

    std::optional<float> Intersect(const Ray& ray, float maxDistance) const override;

private:
    Vector3 m_Size{1.0f, 1.0f, 1.0f};
    Vector3 m_Center{};
};

} // namespace engine
