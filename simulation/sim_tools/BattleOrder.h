#pragma once

#include <cstdint>

namespace sim {

// One scripted order of the player: at the first frame whose level time reaches
// `time`, the player presses on town `fromId`, drags to its linked town `toId`
// and lets go. `line` is the line of the orders file it came from (0 when made
// in code), so a rejected order can be reported where it was written.
struct BattleOrder {
    float time = 0.0f;
    std::int32_t fromId = 0;
    std::int32_t toId = 0;
    int line = 0;
};

} // namespace sim
