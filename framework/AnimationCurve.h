#pragma once

#include <nlohmann/json.hpp>

#include <vector>

namespace fw {

// A curve of keys (time, value, in- and out-tangent) evaluated by cubic Hermite
// interpolation between neighbouring keys and held flat before the first and
// after the last key. A plain value; fades and filter curves are made of it.
// An empty curve answers 0.
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);

    // Two keys with flat tangents: smooth start and end.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return m_Keys; }
    bool Empty() const { return m_Keys.empty(); }
    // Time of the last key (0 when empty).
    float Duration() const { return m_Keys.empty() ? 0.0f : m_Keys.back().time; }

    // [{"time":..,"value":..,"inTangent":..,"outTangent":..}, ...]; missing
    // tangents are 0. Wrong types fail with DataError naming `where`.
    static AnimationCurve FromJson(const nlohmann::json& json, const std::string& where);
    nlohmann::json ToJson() const;

private:
    std::vector<Key> m_Keys; // sorted by time
};

} // namespace fw
