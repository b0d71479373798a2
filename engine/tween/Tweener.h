#pragma once

#include "engine/core/MathTypes.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine {

namespace tweenvalue {
// Unclamped blends: an overshooting ease (OutBack) goes past the end value.
inline float Blend(float a, float b, float t)
{
    return a + (b - a) * t;
}
inline Vector2 Blend(Vector2 a, Vector2 b, float t)
{
    return a + (b - a) * t;
}
inline Vector3 Blend(Vector3 a, Vector3 b, float t)
{
    return a + (b - a) * t;
}
inline Color Blend(Color a, Color b, float t)
{
    return {Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)};
}
} // namespace tweenvalue

// A tween of one value read and written through a getter and a setter, from
// the value it finds when it starts (after its delay) or a given start value,
// to an end value. The value type is erased at construction: the Tweener only
// keeps a start-up step that captures the start value and an apply step that
// writes the blend for an eased progress. Owned like any Tween; never calls
// its getter or setter after its liveness token died (the manager ends it
// first).
class Tweener : public Tween {
public:
    template <class T>
    static std::unique_ptr<Tweener> Make(std::function<T()> getter, std::function<void(T)> setter, T to, float duration,
                                         std::optional<T> from = std::nullopt)
    {
        struct State {
            std::function<T()> get;
            std::function<void(T)> set;
            T from;
            T to;
            bool fixedFrom;
        };
        auto state = std::make_shared<State>(
            State{std::move(getter), std::move(setter), from.value_or(to), to, from.has_value()});
        auto tweener = std::unique_ptr<Tweener>(new Tweener(duration));
        tweener->m_Startup = [state] {
            if (!state->fixedFrom && state->get) {
                state->from = state->get();
            }
        };
        tweener->m_Apply = [state](float progress) {
            if (state->set) {
                state->set(tweenvalue::Blend(state->from, state->to, progress));
            }
        };
        return tweener;
    }

    float CycleDuration() const override { return m_Duration; }

protected:
    void OnStartup() override;
    void ApplyAt(float cycleTime) override;

private:
    explicit Tweener(float duration) : m_Duration(duration > 0.0f ? duration : 0.0f) {}

    float m_Duration;
    std::function<void()> m_Startup;
    std::function<void(float)> m_Apply;
};

} // namespace engine
