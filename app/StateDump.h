#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

struct BattleScene;

// The --dump-state file: the battle model's state in battle-sim's JSON form
// ("result", "levelTime", "towns", "units", "stats") plus an "app" object with
// what the screens and the camera show (screen state, the level map with
// its markers, end-screen
// result, game state, level, pause, clock speed, camera, and each town's
// point on the screen in output pixels with the ids of its linked towns, and
// the buttons shown now with their centres and sizes in output pixels and
// whether they take a press). Stateless; reads the model and the scene only.
class StateDump {
public:
    static nlohmann::json Collect(const BattleScene& scene, const std::string& result);
    // Writes Collect's JSON; a file that cannot be written fails with
    // engine::DataError naming it.
    static void Write(const std::filesystem::path& file, const BattleScene& scene, const std::string& result);
};

} // namespace app
