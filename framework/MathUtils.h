#pragma once

#include "engine/core/Errors.h"
#include "engine/core/MathTypes.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace fw {

// Angle helpers shared by the views. Stateless.
class MathUtils {
public:
    // Which of n directions evenly spaced clockwise from "up" is closest to a
    // direction, and the angle in degrees left over between the two, always
    // within ±(180 / n). n must be at least 1.
    struct ClosestAngle {
        int index = 0;
        float angleLeft = 0.0f;
    };
    static ClosestAngle GetClosestAngle(int n, engine::Vector2 direction);

    // Picks the orientation sprite for a direction from sprites standing for
    // evenly spaced directions clockwise from "up" (sprite 0 = up; with 8 they
    // are N, NE, E, SE, S, SW, W, NW). Answers the sprite and the angle left
    // over, by which callers rotate the object about the axis out of the screen
    // so the sprite matches the exact direction. An empty list fails with
    // engine::IndexOutOfRangeError.
    template <class Sprite>
    static std::pair<Sprite, float> GetClosestAngleSprite(const std::vector<Sprite>& sprites, engine::Vector2 direction)
    {
        int index = 0;
        return GetClosestAngleSprite(sprites, direction, index);
    }

    // The same, also answering the chosen index.
    template <class Sprite>
    static std::pair<Sprite, float> GetClosestAngleSprite(const std::vector<Sprite>& sprites, engine::Vector2 direction,
                                                          int& index)
    {
        if (sprites.empty()) {
            throw engine::IndexOutOfRangeError("GetClosestAngleSprite needs at least one sprite");
        }
        const ClosestAngle closest = GetClosestAngle(static_cast<int>(sprites.size()), direction);
        index = closest.index;
        return {sprites[static_cast<std::size_t>(closest.index)], closest.angleLeft};
    }
};

} // namespace fw
