#pragma once

#include "engine/core/MathTypes.h"

#include <string>
#include <variant>
#include <vector>

namespace engine {

// A keyed value: a number (alpha, a sprite index, any float), a vector
// (scale, position) or a text (a sprite name).
using AnimationValue = std::variant<float, Vector3, std::string>;

enum class EInterpolation { Linear = 0, Step = 1 };
enum class EWrapMode { Once = 0, Loop = 1 };

// One property's keys, sorted by time. Linear curves blend numbers and
// vectors between keys (texts always step); step curves hold each key's
// value until the next key. Before the first key the first value holds,
// after the last the last.
struct AnimationCurve {
    std::string property;
    EInterpolation interpolation = EInterpolation::Linear;
    struct Key {
        float time;
        AnimationValue value;
    };
    std::vector<Key> keys;

    AnimationValue Evaluate(float time) const;
};

// A named moment of a clip: playback that crosses it raises the event.
struct AnimationEvent {
    float time = 0.0f;
    std::string name;
};

// A named clip: curves of named properties, a length, a wrap mode and named
// events. Plain data, copied into the Animation that plays it; the property
// names mean whatever the Animation binds them to ("scale" and "position"
// are bound to the object's local transform by default).
class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, EWrapMode wrapMode = EWrapMode::Once);

    const std::string& Name() const { return m_Name; }
    float Length() const { return m_Length; }
    void SetLength(float length) { m_Length = length > 0.0f ? length : 0.0f; }
    EWrapMode WrapMode() const { return m_WrapMode; }
    void SetWrapMode(EWrapMode mode) { m_WrapMode = mode; }

    // Adds a key (kept in time order) to the property's curve, making the
    // curve with that interpolation if it is new; the clip grows to cover it.
    AnimationClip& AddKey(const std::string& property, float time, AnimationValue value,
                          EInterpolation interpolation = EInterpolation::Linear);
    AnimationClip& AddEvent(float time, std::string name);

    const std::vector<AnimationCurve>& Curves() const { return m_Curves; }
    const std::vector<AnimationEvent>& Events() const { return m_Events; }

private:
    std::string m_Name;
    float m_Length = 0.0f;
    EWrapMode m_WrapMode = EWrapMode::Once;
    std::vector<AnimationCurve> m_Curves;
    std::vector<AnimationEvent> m_Events;
};

} // namespace engine
