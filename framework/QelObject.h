#pragma once

#include "framework/QelBehaviour.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
} // namespace engine

namespace fw {

// A QelBehaviour with cached access to its own object, its placement and its
// physics body (the object's collider, or none). The caches are filled in
// Awake and on first use, so a component whose Awake has not run yet still
// answers. Derived classes that override Awake call QelObject::Awake first.
class QelObject : public QelBehaviour {
public:
    engine::GameObject& cachedObject();
    engine::Transform& cachedTransform();
    // May be nullptr.
    engine::Collider* cachedRigidbody();

protected:
    void Awake() override;

private:
    engine::GameObject* m_cachedObject = nullptr;
    engine::Transform* m_cachedTransform = nullptr;
    engine::Collider* m_cachedRigidbody = nullptr;
    bool m_RigidbodyLooked = false;
};

} // namespace fw
