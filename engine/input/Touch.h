#pragma once

#include "engine/core/MathTypes.h"

#include <cstdint>

namespace engine {

enum class ETouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen as the input layer reports it for the current
// frame. Positions are output pixels, x right and y down.
struct Touch {
    std::int64_t fingerId = 0;
    Vector2 position;
    Vector2 startPosition;
    Vector2 deltaPosition; // movement since the previous frame
    ETouchPhase phase = ETouchPhase::Began;
};

} // namespace engine
