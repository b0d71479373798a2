/*
 * Keeps keys in time order and blends between the two around a given time. The constructor does
 * the sorting for the factories and FromJson alike, and Evaluate's binary search depends on it.
 * ToJson writes the field names FromJson reads.
 */
#include "framework/AnimationCurve.h"

#include "engine/core/Errors.h"

#include <algorithm>

namespace fw {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : m_Keys(std::move(keys))
{
    // Stable, so keys of equal time keep their given order. Two such keys inside the curve make a
    // step: just before that time the first one counts, from it onwards the last.
    std::stable_sort(m_Keys.begin(), m_Keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    if (timeStart == timeEnd) {
        return AnimationCurve({Key{timeStart, valueStart, 0.0f, 0.0f}});
    }
    return AnimationCurve({Key{timeStart, valueStart, 0.0f, 0.0f}, Key{timeEnd, valueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    // Equal times would make the slope divide by zero; the single key gives a constant valueStart.
    if (timeStart == timeEnd) {
        return AnimationCurve({Key{timeStart, valueStart, 0.0f, 0.0f}});
    }
    // With the slope as tangent at both ends the cubic becomes a straight line: from (0, 0) to (2,
    // 10) it is 5.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Key{timeStart, valueStart, slope, slope}, Key{timeEnd, valueEnd, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const
{
    if (m_Keys.empty()) {
        return 0.0f;
    }
    if (time <= m_Keys.front().time) {
        return m_Keys.front().value;
    }
    if (time >= m_Keys.back().time) {
        return m_Keys.back().value;
    }
    // Finds the first key later than time. The two checks above keep an ordinary number strictly
    // inside the curve, so a key exists on both sides.
    const auto next =
        std::upper_bound(m_Keys.begin(), m_Keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float dt = b.time - a.time;
    if (dt <= 0.0f) {
        return b.value;
    }
    const float t = (time - a.time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    // Tangents are per unit of time while t runs 0..1, hence the factor dt. With flat keys (0, 0)
    // and (2, 10), time 0.5 gives t = 0.25, h01 = 0.15625 and the value 1.5625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& json, const std::string& where)
{
    if (json.is_null()) {
        return {};
    }
    if (!json.is_array()) {
        throw engine::DataError(where + ": a curve must be an array of keys");
    }
    std::vector<Key> keys;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto& k = json[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!k.is_object()) {
            throw engine::DataError(at + ": a curve key must be an object");
        }
        // Both returns must be float, since the lambda's return type is deduced. Errors carry the
        // full place, such as "fade[2].time: missing".
        const auto number = [&](const char* name, bool required) {
            const auto it = k.find(name);
            if (it == k.end()) {
                if (required) {
                    throw engine::DataError(at + "." + name + ": missing");
                }
                return 0.0f;
            }
            if (!it->is_number()) {
                throw engine::DataError(at + "." + name + ": expected a number");
            }
            return it->get<float>();
        };
        // Braces evaluate left to right, so a key lacking both required fields is reported for
        // "time".
        keys.push_back(
            Key{number("time", true), number("value", true), number("inTangent", false), number("outTangent", false)});
    }
    return AnimationCurve(std::move(keys));
}

nlohmann::json AnimationCurve::ToJson() const
{
    nlohmann::json out = nlohmann::json::array();
    for (const Key& k : m_Keys) {
        out.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    }
    return out;
}

} // namespace fw
