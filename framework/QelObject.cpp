/*
 * Looks up an object's own parts once and keeps the pointers for later calls.
 */
#include "framework/QelObject.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace fw {

void QelObject::Awake()
{
    m_cachedObject = &GetGameObject();
    m_cachedTransform = &GetTransform();
    m_cachedRigidbody = GetComponent<engine::Collider>();
    m_RigidbodyLooked = true;
}

engine::GameObject& QelObject::cachedObject()
{
    if (m_cachedObject == nullptr) {
        m_cachedObject = &GetGameObject();
    }
    return *m_cachedObject;
}

engine::Transform& QelObject::cachedTransform()
{
    if (m_cachedTransform == nullptr) {
        m_cachedTransform = &GetTransform();
    }
    return *m_cachedTransform;
}

// Having no collider is a valid answer, so a flag rather than a null pointer tells whether the
// search was made. A collider added after the lookup is not noticed.
engine::Collider* QelObject::cachedRigidbody()
{
    if (!m_RigidbodyLooked) {
        m_cachedRigidbody = GetComponent<engine::Collider>();
        m_RigidbodyLooked = true;
    }
    return m_cachedRigidbody;
}

} // namespace fw
