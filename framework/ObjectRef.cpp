/*
 * Ties each reference to a token held by a component on the object, so a raw pointer can be
 * checked before it is used.
 */
#include "framework/ObjectRef.h"

#include "engine/scene/GameObject.h"

namespace fw {

std::weak_ptr<void> ObjectLife::Of(engine::GameObject& object)
{
    ObjectLife* life = object.GetComponent<ObjectLife>();
    if (life == nullptr) {
        life = object.AddComponent<ObjectLife>();
    }
    return life->Token();
}

ObjectRef::ObjectRef(engine::GameObject* object) : m_Object(object)
{
    if (object != nullptr) {
        m_Life = ObjectLife::Of(*object);
    }
}

engine::GameObject* ObjectRef::Get() const
{
    // The expiry test must come before IsDestroyRequested, which reads the object and would touch
    // freed memory if the object were gone.
    if (m_Object == nullptr || m_Life.expired() || m_Object->IsDestroyRequested()) {
        return nullptr;
    }
    return m_Object;
}

} // namespace fw
