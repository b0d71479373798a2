#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace sim {

class Map;

// Writes the state of the running battle as one JSON object: "result"
// ("victory", "defeat" or "running"), "levelTime", "towns" (every town-like
// entity with "id", "kind", "owner", "soldiers", "level", "state"), "units"
// ("id", "owner", "soldiers", "source", "destination", "x", "y") and "stats"
// (the current level statistics). battle-sim prints it and the game's
// --dump-state writes it. Stateless; it only reads the model.
class BattleStateJson {
public:
    static nlohmann::json Write(const Map& map, std::string_view result);
};

} // namespace sim
