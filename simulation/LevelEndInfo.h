#pragma once

#include <cstdint>

namespace sim {

// What the level-end event carries.
struct LevelEndInfo {
    bool victory = false;
    std::int32_t levelIdx = 0;
    // Whether the result counts for the campaign: false for a level played
    // from its own text (the editor's Play, battle-sim) and while a replay is
    // watched (no progress, stars or level analytics then).
    bool counts = true;
};

} // namespace sim
