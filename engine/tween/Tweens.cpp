/*
 * Builds tweens for common values and hands them to the default manager. Value tweens wrap their
 * subject in a getter and a setter, and Start attaches the kill key and the optional liveness link
 * before Add. The getter is first read when the tween starts, so after a delay it picks up the
 * value of that moment. Nothing here stops earlier tweens on the same target; they run side by
 * side.
 */
#include "engine/tween/Tweens.h"

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Lifetime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"

#include <memory>

namespace engine {

namespace {
// The token is copied, so `link` only has to last for this call.
TweenHandle Start(std::unique_ptr<Tween> tween, const void* target, const LifeToken* link)
{
    tween->SetTarget(target);
    if (link != nullptr) {
        tween->SetLink(*link);
    }
    return TweenManager::Default().Add(std::move(tween));
}

TweenHandle TransformTween(Transform& transform, std::function<Vector3()> get, std::function<void(Vector3)> set,
                           Vector3 to, float duration)
{
    // The lambdas hold a raw Transform pointer; this link is what tells the manager that the
    // object is gone.
    const LifeToken link = Lifetime::Of(transform.GetGameObject());
    return Start(Tweener::Make<Vector3>(std::move(get), std::move(set), to, duration), &transform, &link);
}

// A default token is never alive and would end the tween on its first step, so an unset one is
// passed on as no link at all.
const LifeToken* LinkOrNull(const LifeToken& link, bool given)
{
    return given ? &link : nullptr;
}
} // namespace

TweenHandle Tweens::Scale(Transform& transform, Vector3 to, float duration)
{
    Transform* t = &transform;
    return TransformTween(
        transform, [t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to, duration);
}

TweenHandle Tweens::Scale(Transform& transform, float uniform, float duration)
{
    return Scale(transform, Vector3{uniform, uniform, uniform}, duration);
}

// The start and end are fixed once the tween has started, so a position set elsewhere meanwhile is
// overwritten on the next step.
TweenHandle Tweens::Move(Transform& transform, Vector3 to, float duration)
{
    Transform* t = &transform;
    return TransformTween(
        transform, [t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration);
}

TweenHandle Tweens::LocalMove(Transform& transform, Vector3 to, float duration)
{
    Transform* t = &transform;
    return TransformTween(
        transform, [t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to, duration);
}

// Blends all four channels and so overwrites alpha as well; Fade changes alpha alone.
TweenHandle Tweens::ColorTo(ColorGetter get, ColorSetter set, Color to, float duration, const void* target,
                            LifeToken link)
{
    const bool linked = link.IsSet();
    return Start(Tweener::Make<Color>(std::move(get), std::move(set), to, duration), target, LinkOrNull(link, linked));
}

TweenHandle Tweens::ColorTo(const Component& owner, ColorGetter get, ColorSetter set, Color to, float duration)
{
    // The kill key is the component's own address, not that of its object.
    return ColorTo(std::move(get), std::move(set), to, duration, &owner, Lifetime::Of(owner));
}

TweenHandle Tweens::Fade(ColorGetter get, ColorSetter set, float alpha, float duration, const void* target,
                         LifeToken link)
{
    // The colour channels are read at each step so that a colour change made
    // elsewhere during the fade is kept; only alpha is tweened.
    auto getAlpha = [get] { return get ? get().a : 0.0f; };
    // The blend is not clamped, so an OutBack fade from 0 to 1 hands WithAlpha values above 1 on
    // the way.
    auto setAlpha = [get, set](float a) {
        if (get && set) {
            set(get().WithAlpha(a));
        }
    };
    return Float(getAlpha, setAlpha, alpha, duration, target, std::move(link));
}

TweenHandle Tweens::Fade(const Component& owner, ColorGetter get, ColorSetter set, float alpha, float duration)
{
    return Fade(std::move(get), std::move(set), alpha, duration, &owner, Lifetime::Of(owner));
}

TweenHandle Tweens::Float(FloatGetter get, FloatSetter set, float to, float duration, const void* target,
                          LifeToken link)
{
    const bool linked = link.IsSet();
    return Start(Tweener::Make<float>(std::move(get), std::move(set), to, duration), target, LinkOrNull(link, linked));
}

TweenHandle Tweens::Float(const Component& owner, FloatGetter get, FloatSetter set, float to, float duration)
{
    return Float(std::move(get), std::move(set), to, duration, &owner, Lifetime::Of(owner));
}

// Place the children before the manager's next step: once the sequence has advanced, placing is
// refused, and an empty sequence without a delay finishes on that step.
TweenHandle Tweens::Sequence(const void* target, LifeToken link)
{
    const bool linked = link.IsSet();
    // The engine:: prefix is needed because plain Sequence names this member function here.
    return Start(std::make_unique<engine::Sequence>(), target, LinkOrNull(link, linked));
}

// Looks at top-level tweens only, so a tween inside a sequence is not found by its own target; use
// the target of the sequence.
int Tweens::Kill(const void* target, bool complete)
{
    return TweenManager::Default().Kill(target, complete);
}

bool Tweens::IsTweening(const void* target)
{
    return TweenManager::Default().IsTweening(target);
}

} // namespace engine
