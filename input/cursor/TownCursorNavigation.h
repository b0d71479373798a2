#pragma once

#include "engine/core/MathTypes.h"

#include <vector>

namespace controls {

// Where a town cursor goes when it is pushed one way: the nearest place in
// that direction, near meaning short and straight. A place counts when it
// lies within MAX_ANGLE of the push; among those, the one with the smallest
// distance × (1 + ANGLE_WEIGHT × (1 − cos angle)) wins, so a town straight
// ahead beats one a little nearer but well off to the side. The place the
// cursor is on (closer than SAME_PLACE) never counts; a tie goes to the
// earlier place. Pure functions of the positions given.
class TownCursorNavigation {
public:
    static constexpr float MAX_ANGLE = 67.5f;
    static constexpr float ANGLE_WEIGHT = 2.0f;
    static constexpr float SAME_PLACE = 0.01f;

    // Index in `places` of the step from `from` along `direction` (any
    // length but zero), or -1 when no place lies that way.
    static int NearestInDirection(engine::Vector2 from, engine::Vector2 direction,
                                  const std::vector<engine::Vector2>& places);

private:
    // The step's cost for a place, or a negative value when it does not count.
    static float Cost(engine::Vector2 from, engine::Vector2 direction, engine::Vector2 place);
};

} // namespace controls
