#pragma once

#include <cstdint>

namespace sim {

// What the level-end event carries.
struct LevelEndInfo {
    bool victory = false;
    std::int32_t levelIdx = 0;
    // Whether the result is the player's: false while a replay is watched,
    // whose result was had before (no progress, stars or level analytics).
    bool counts = true;
};

} // namespace sim
