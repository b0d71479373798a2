#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/LifeToken.h"

namespace engine {

class GameObject;

// A hidden component that gives a scene object a liveness token: tweens,
// animations and other late callers hold the token and stop touching the
// object (and its components) once the object has been destroyed or its
// destruction has been asked for. Added on demand by Lifetime::Of; owned by
// its GameObject like any component. Never changes its object.
class Lifetime : public Component {
public:
    // The token of `object`, adding the Lifetime component on first use.
    static LifeToken Of(GameObject& object);
    // The token of the object that carries `component`.
    static LifeToken Of(const Component& component);

    LifeToken Token() const { return m_Source.Token(); }

private:
    LifeSource m_Source;
};

} // namespace engine
