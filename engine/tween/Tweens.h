#pragma once

#include "engine/core/MathTypes.h"
#include "engine/tween/LifeToken.h"
#include "engine/tween/TweenHandle.h"

#include <functional>

namespace engine {

class Component;
class Transform;

// The short ways to start tweens on the default TweenManager. Transform
// tweens target the Transform (Kill(&transform)) and stop when its object is
// destroyed. Colour, fade and float tweens work on any drawing component
// through a getter and a setter; `target` is the key for Kill(target) and
// `link` the liveness token that ends the tween when its subject goes (the
// Component overloads use the component as the key and its object's token).
// Every tween starts from the value it finds after its delay. Never keeps
// anything alive.
class Tweens {
public:
    using ColorGetter = std::function<Color()>;
    using ColorSetter = std::function<void(Color)>;
    using FloatGetter = std::function<float()>;
    using FloatSetter = std::function<void(float)>;

    static TweenHandle Scale(Transform& transform, Vector3 to, float duration);
    static TweenHandle Scale(Transform& transform, float uniform, float duration);
    // World position.
    static TweenHandle Move(Transform& transform, Vector3 to, float duration);
    static TweenHandle LocalMove(Transform& transform, Vector3 to, float duration);

    static TweenHandle ColorTo(ColorGetter get, ColorSetter set, Color to, float duration, const void* target,
                               LifeToken link = {});
    static TweenHandle ColorTo(const Component& owner, ColorGetter get, ColorSetter set, Color to, float duration);
    // Tweens only the alpha of a colour.
    static TweenHandle Fade(ColorGetter get, ColorSetter set, float alpha, float duration, const void* target,
                            LifeToken link = {});
    static TweenHandle Fade(const Component& owner, ColorGetter get, ColorSetter set, float alpha, float duration);
    static TweenHandle Float(FloatGetter get, FloatSetter set, float to, float duration, const void* target,
                             LifeToken link = {});
    static TweenHandle Float(const Component& owner, FloatGetter get, FloatSetter set, float to, float duration);

    // An empty sequence; fill it with Append / Join / Insert before it runs.
    static TweenHandle Sequence(const void* target = nullptr, LifeToken link = {});

    static int Kill(const void* target, bool complete = false);
    static bool IsTweening(const void* target);
};

} // namespace engine
