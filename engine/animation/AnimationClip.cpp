/*
 * Builds keyed clips and turns a time into a value. AddKey and AddEvent insert in time order, and
 * Evaluate's binary search depends on that order; it passes the two neighbouring keys to Blend.
 * Both adders return the clip, so calls can be chained.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace engine {

namespace {
AnimationValue Blend(const AnimationValue& a, const AnimationValue& b, float t)
{
    // Two keys of one curve may hold different types; the earlier value then holds, and std::get
    // below can't throw.
    if (a.index() != b.index()) {
        return a;
    }
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return *fa + (fb - *fa) * t;
    }
    if (const Vector3* va = std::get_if<Vector3>(&a)) {
        const Vector3 vb = std::get<Vector3>(b);
        return *va + (vb - *va) * t;
    }
    return a;
}
} // namespace

AnimationValue AnimationCurve::Evaluate(float time) const
{
    if (keys.empty()) {
        return 0.0f;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The last key at or before `time`.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    // The early returns leave a time after the first key and before the last, so this never steps
    // before begin().
    const auto prev = next - 1;
    if (interpolation == EInterpolation::Step) {
        return prev->value;
    }
    // Keys 10 at 1 s and 20 at 3 s, asked at 1.5 s: 0.5 / 2 = 0.25, giving 12.5.
    const float span = next->time - prev->time;
    return Blend(prev->value, next->value, span > 0.0f ? (time - prev->time) / span : 1.0f);
}

AnimationClip::AnimationClip(std::string name, float length, EWrapMode wrapMode)
    : m_Name(std::move(name)), m_Length(length > 0.0f ? length : 0.0f), m_WrapMode(wrapMode)
{
}

AnimationClip& AnimationClip::AddKey(const std::string& property, float time, AnimationValue value,
                                     EInterpolation interpolation)
{
    auto curve =
        std::find_if(m_Curves.begin(), m_Curves.end(), [&](const AnimationCurve& c) { return c.property == property; });
    // The interpolation argument counts only here; an existing curve keeps its own.
    if (curve == m_Curves.end()) {
        m_Curves.push_back(AnimationCurve{property, interpolation, {}});
        curve = m_Curves.end() - 1;
    }
    const auto at = std::upper_bound(curve->keys.begin(), curve->keys.end(), time,
                                     [](float t, const AnimationCurve::Key& k) { return t < k.time; });
    curve->keys.insert(at, AnimationCurve::Key{time, std::move(value)});
    m_Length = std::max(m_Length, time);
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name)
{
    // Events at equal times keep the order they were added in. Unlike AddKey, this leaves the
    // length alone.
    const auto at = std::upper_bound(m_Events.begin(), m_Events.end(), time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    m_Events.insert(at, AnimationEvent{time, std::move(name)});
    return *this;
}

} // namespace engine
