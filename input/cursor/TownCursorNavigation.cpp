/*
 * Scores each place by its distance and by how far it strays from the push, then takes the
 * cheapest; a negative score marks a place that does not count.
 */
#include "input/cursor/TownCursorNavigation.h"

#include <cmath>

namespace controls {

float TownCursorNavigation::Cost(engine::Vector2 from, engine::Vector2 direction, engine::Vector2 place)
{
    const engine::Vector2 way = place - from;
    const float distance = way.Magnitude();
    const float length = direction.Magnitude();
    // Must come before the division below, which a zero distance or push would break.
    if (distance < SAME_PLACE || length <= 0.0f) {
        return -1.0f;
    }
    const float cosine = engine::Vector2::Dot(way, direction) / (distance * length);
    static const float MIN_COSINE = std::cos(MAX_ANGLE * 3.14159265358979f / 180.0f);
    if (cosine < MIN_COSINE) {
        return -1.0f;
    }
    // At distance 10, a place straight ahead costs 10 and one 60 degrees off costs 10 × (1 + 2 ×
    // 0.5) = 20.
    return distance * (1.0f + ANGLE_WEIGHT * (1.0f - cosine));
}

int TownCursorNavigation::NearestInDirection(engine::Vector2 from, engine::Vector2 direction,
                                             const std::vector<engine::Vector2>& places)
{
    int best = -1;
    float bestCost = 0.0f;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const float cost = Cost(from, direction, places[i]);
        if (cost >= 0.0f && (best < 0 || cost < bestCost)) {
            best = static_cast<int>(i);
            bestCost = cost;
        }
    }
    return best;
}

} // namespace controls
