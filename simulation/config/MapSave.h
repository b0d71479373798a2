#pragma once

#include "engine/core/MathTypes.h"
#include "simulation/config/ConfigAsset.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace sim {

// One level as an asset: the level file text with the map size, star times,
// background picture, title, versus card, start hint and tutorial pages. Its asset name
// is the level's name (the key of its stars). Owned by LevelsConfig (the
// level list) or by Configs (all saves); the level model parses jsonString,
// this class never does.
struct MapSave : ConfigAsset {
    static constexpr const char* KIND = "MapSave";

    std::string ID;
    // The name players see ("Crossroads"); empty when the level has none.
    std::string title;
    engine::Vector2 mapSize;
    // The level file: one JSON object as text.
    std::string jsonString;
    // ISO 8601 text written by the editor; empty when never written.
    std::string lastEditDateTime;
    // Star thresholds in seconds of level time.
    std::vector<float> starTimes;
    std::string mapSprite;
    // The name of the level's versus card template; empty for none.
    std::string vsScreen;
    // The start screen's line about what is new on this level; empty for none.
    std::string startHint;
    // The tutorial page templates to show, by name (a JSON array of texts),
    // kept as stored and read by the tutorial code.
    nlohmann::json tutorialPages = nlohmann::json::array();

    static std::unique_ptr<MapSave> FromJson(const nlohmann::json& data, const std::string& file);
};

} // namespace sim
