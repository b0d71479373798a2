/*
 * Hands out liveness tokens for scene objects, all from one Lifetime component per object, so
 * tokens of the same object die together.
 */
#include "engine/tween/Lifetime.h"

#include "engine/scene/GameObject.h"

namespace engine {

LifeToken Lifetime::Of(GameObject& object)
{
    Lifetime* lifetime = object.GetComponent<Lifetime>();
    if (lifetime == nullptr) {
        lifetime = object.AddComponent<Lifetime>();
    }
    return lifetime->Token();
}

LifeToken Lifetime::Of(const Component& component)
{
    return Of(component.GetGameObject());
}

} // namespace engine
