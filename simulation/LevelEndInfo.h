#pragma once

#include <cstdint>

namespace sim {

// What the level-end event carries.
struct LevelEndInfo {
    bool victory = false;
    std::int32_t levelIdx = 0;
};

} // namespace sim
