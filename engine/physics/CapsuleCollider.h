#pragma once

#include "engine/core/MathTypes.h"
#include "engine/physics/Collider.h"

namespace engine {

// A capsule in its object's local space: a cylinder of `radius` capped with
// half-spheres, `height` long from end to end along the local axis
// `direction` (0 x, 1 y, 2 z), centred on `center`. With its object's scale,
// the height scales with the axis and the radius with the larger of the other
// two axes; a height below twice the radius makes it a sphere.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1, Vector3 center = {})
        : m_Radius(radius), m_Height(height), m_Direction(direction), m_Center(center)
    {
    }

    float Radius() const { return m_Radius; }
    void SetRadius(float r) { m_Radius = r; }
    float Height() const { return m_Height; }
    void SetHeight(float h) { m_Height = h; }
    int Direction() const { return m_Direction; }
    // Fails with ArgumentOutOfRangeError outside 0..2.
    void SetDirection(int axis);
    Vector3 Center() const { return m_Center; }
    void SetCenter(Vector3 c) { m_Center = c; }

    // The world-space axis segment and radius.
    void WorldShape(Vector3& a, Vector3& b, float& radius) const;

    std::optional<float> Intersect(const Ray& ray, float maxDistance) const override;

private:
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Direction = 1;
    Vector3 m_Center{};
};

} // namespace engine
