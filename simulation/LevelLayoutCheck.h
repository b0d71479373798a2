#pragma once

#include "engine/core/MathTypes.h"

#include <string>
#include <vector>

namespace sim {

class Map;

// The readability rules the level tool (tools/levels/make_levels.py) holds
// every shipped level to, asked of a level in memory: unique ids, sites inside
// the playing field and clear of what covers the top of the battle's start
// view, sites far enough apart to read on a phone, no road through a site it
// does not join and no two roads crossing. A level that breaks one still
// loads and plays; the editor shows the answers as warnings before saving.
// Reads the map only; the numbers are the tool's.
class LevelLayoutCheck {
public:
    static constexpr float MIN_SITE_DISTANCE = 2.2f;
    static constexpr float ROAD_CLEARANCE = 0.9f;
    static constexpr float EDGE_MARGIN_X = 0.9f;
    static constexpr float EDGE_MARGIN_Y = 0.7f;
    static constexpr float LABEL_ABOVE = 1.6f;
    static constexpr float LABEL_BELOW = 0.9f;

    // One line per broken rule, in the tool's order; empty when the layout
    // passes. `mapSize` is the shared map size (X, Y) of the level.
    static std::vector<std::string> Warnings(const Map& map, engine::Vector2 mapSize);
};

} // namespace sim
