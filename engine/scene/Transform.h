#pragma once

#include "engine/core/MathTypes.h"

#include <cstddef>

namespace engine {

class GameObject;

// The placement of one scene object: local position, rotation about the view
// axis (z, degrees, counter-clockwise seen from the camera) and scale, relative
// to the parent object. World values are computed through the parents on every
// call, so they are never stale. Part of its GameObject (same lifetime); the
// hierarchy itself (parent, children, their order) is kept by the GameObject
// and only reached from here. Never owns other objects.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_Owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *m_Owner; }

    Transform* Parent() const;
    // Moves the object under `parent` (nullptr: to the scene root), as the last
    // child. With worldPositionStays the world placement is kept, otherwise
    // the local one. Parenting under itself or a descendant is refused with an
    // error in the log.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const;
    Transform* GetChild(std::size_t index) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    Vector3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vector3 p) { m_LocalPosition = p; }
    float LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(float degrees) { m_LocalRotation = degrees; }
    Vector3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 s) { m_LocalScale = s; }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    // The product of the scales up the hierarchy (exact for uniform scales or
    // without rotation between non-uniformly scaled levels).
    Vector3 LossyScale() const;

    void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }
    void Rotate(float degrees) { m_LocalRotation += degrees; }

    // From this object's local space to world space and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Rotates a direction from local to world space (no scale, no offset).
    Vector3 TransformDirection(Vector3 local) const;
    Vector3 Right() const { return TransformDirection({1.0f, 0.0f, 0.0f}); }
    Vector3 Up() const { return TransformDirection({0.0f, 1.0f, 0.0f}); }

private:
    GameObject* m_Owner;
    Vector3 m_LocalPosition{};
    float m_LocalRotation = 0.0f;
    Vector3 m_LocalScale{1.0f, 1.0f, 1.0f};
};

} // namespace engine
