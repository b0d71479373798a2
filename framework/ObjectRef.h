#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace engine {
class GameObject;
}

namespace fw {

// Marks a scene object so that plain references to it can tell whether it
// still exists: the token dies with the component, which the scene frees
// together with its object. Added on demand by ObjectRef; never removed by
// hand.
class ObjectLife : public engine::Component {
public:
    std::weak_ptr<void> Token() const { return m_Token; }
    static std::weak_ptr<void> Of(engine::GameObject& object);

private:
    std::shared_ptr<int> m_Token = std::make_shared<int>(0);
};

// A non-owning reference to a scene object that answers nullptr once the object
// has been destroyed (asked for destruction or already freed). Pools, the
// audio players' tracking and the pool manager keep their objects this way,
// because the scene may destroy them behind their back. Never keeps an object
// alive.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(engine::GameObject* object);

    // The object, or nullptr when it is gone.
    engine::GameObject* Get() const;
    bool Alive() const { return Get() != nullptr; }
    // The pointer as it was given, for identity comparisons only.
    engine::GameObject* Raw() const { return m_Object; }
    bool operator==(const ObjectRef& other) const { return m_Object == other.m_Object; }

private:
    engine::GameObject* m_Object = nullptr;
    std::weak_ptr<void> m_Life;
};

} // namespace fw
