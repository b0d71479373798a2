/*
 * Converts between local and world placement by recursing through the parents. Nothing is cached:
 * getters combine the local values with the parent's world result, and setters undo the parent's
 * part and store what remains. Hierarchy calls are passed to the owning GameObject.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

#include <cmath>

namespace engine {

namespace {

// Turning (1, 0, 0) by 90 degrees gives about (0, 1, 0); z is untouched. The zero case returns the
// input without rounding.
Vector3 RotateZ(Vector3 v, float degrees)
{
    if (degrees == 0.0f) {
        return v;
    }
    const float r = degrees * DEG2RAD;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A zero scale flattens an axis, so its original coordinate is lost and 0 stands in for it.
float SafeDivide(float a, float b)
{
    return b == 0.0f ? 0.0f : a / b;
}

} // namespace

Transform* Transform::Parent() const
{
    GameObject* parent = m_Owner->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    m_Owner->SetParent(parent != nullptr ? &parent->GetGameObject() : nullptr, worldPositionStays);
}

std::size_t Transform::ChildCount() const
{
    return m_Owner->ChildCount();
}

// The child is dereferenced at once, so the index must be below ChildCount().
Transform* Transform::GetChild(std::size_t index) const
{
    return &m_Owner->GetChild(index)->GetTransform();
}

std::size_t Transform::GetSiblingIndex() const
{
    return m_Owner->GetSiblingIndex();
}
void Transform::SetSiblingIndex(std::size_t index)
{
    m_Owner->SetSiblingIndex(index);
}
void Transform::SetAsFirstSibling()
{
    m_Owner->SetSiblingIndex(0);
}
void Transform::SetAsLastSibling()
{
    // The cast gives the largest std::size_t, an index beyond any real child.
    m_Owner->SetSiblingIndex(static_cast<std::size_t>(-1));
}

Vector3 Transform::Position() const
{
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

void Transform::SetPosition(Vector3 world)
{
    const Transform* parent = Parent();
    m_LocalPosition = parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

// Angles are summed without wrapping: 270 under a parent at 180 gives 450.
float Transform::Rotation() const
{
    const Transform* parent = Parent();
    return m_LocalRotation + (parent != nullptr ? parent->Rotation() : 0.0f);
}

void Transform::SetRotation(float worldDegrees)
{
    const Transform* parent = Parent();
    m_LocalRotation = worldDegrees - (parent != nullptr ? parent->Rotation() : 0.0f);
}

Vector3 Transform::LossyScale() const
{
    const Transform* parent = Parent();
    if (parent == nullptr) {
        return m_LocalScale;
    }
    const Vector3 p = parent->LossyScale();
    return {p.x * m_LocalScale.x, p.y * m_LocalScale.y, p.z * m_LocalScale.z};
}

// Scale, then rotation, then offset, then the parent. With scale 2, rotation 90 and position (5,
// 0, 0), the point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and finally (5, 2, 0).
Vector3 Transform::TransformPoint(Vector3 local) const
{
    Vector3 p{local.x * m_LocalScale.x, local.y * m_LocalScale.y, local.z * m_LocalScale.z};
    p = RotateZ(p, m_LocalRotation) + m_LocalPosition;
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost parent first: (5, 2, 0) leads back to (1, 0,
// 0).
Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    const Transform* parent = Parent();
    Vector3 p = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    p = RotateZ(p - m_LocalPosition, -m_LocalRotation);
    return {SafeDivide(p.x, m_LocalScale.x), SafeDivide(p.y, m_LocalScale.y), SafeDivide(p.z, m_LocalScale.z)};
}

Vector3 Transform::TransformDirection(Vector3 local) const
{
    return RotateZ(local, Rotation());
}

} // namespace engine
