// Feeds arbitrary bytes as the content of one configuration asset file to the
// reader of every asset kind, then runs each kind's lookups on what was read.
// Readers may only fail with the engine's named errors; anything else (a crash,
// a leak, another exception) is a fault.
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "simulation/config/ConfigAsset.h"
#include "simulation/config/DungeonConfigs.h"
#include "simulation/config/EngagementConfig.h"
#include "simulation/config/GameConfig.h"
#include "simulation/config/LevelsConfig.h"
#include "simulation/config/MapSave.h"
#include "simulation/config/MaterialConfig.h"
#include "simulation/config/RacesConfig.h"
#include "simulation/config/SceneryConfig.h"
#include "simulation/config/SharedVector2.h"
#include "simulation/config/TierConfig.h"
#include "simulation/config/TornadoConfig.h"
#include "simulation/config/TownConfig.h"
#include "simulation/config/TownConfigManager.h"
#include "simulation/config/TownConfigShared.h"
#include "simulation/config/UnitAnimationConfig.h"
#include "simulation/config/UnitConfig.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

const std::string FILE_NAME = "fuzz.json";
constexpr sim::ERace RACES[] = {sim::ERace::Neutral,  sim::ERace::Nyan, sim::ERace::Zombies,
                                sim::ERace::Toasters, sim::ERace::Frog, sim::ERace::Beast};

// Runs one step; the named errors are the expected outcome of bad data.
template <class F> void Expected(F&& step)
{
    try {
        step();
    } catch (const engine::DataError&) {
    } catch (const engine::KeyNotFoundError&) {
    } catch (const engine::DuplicateKeyError&) {
    } catch (const engine::IndexOutOfRangeError&) {
    } catch (const engine::ArgumentOutOfRangeError&) {
    }
}

void EveryKind(const nlohmann::json& json)
{
    Expected([&] {
        auto manager = sim::TownConfigManager::FromJson(json, FILE_NAME);
        for (sim::ERace race : RACES) {
            Expected([&] {
                const auto& byRace = manager->ConfigByRace();
                auto it = byRace.find(race);
                if (it != byRace.end()) {
                    it->second->TownsByLevel();
                }
            });
        }
        Expected([&] { manager->neutralTownConfig.GetConfig(7); });
    });
    Expected([&] { sim::TownConfig::FromJson(json, FILE_NAME)->TownsByLevel(); });
    Expected([&] { sim::DungeonConfigs::FromJson(json, FILE_NAME)->DungeonsByType(); });
    Expected([&] {
        auto races = sim::RacesConfig::FromJson(json, FILE_NAME);
        for (sim::ERace race : RACES) {
            Expected([&] { races->GetRaceColor(race); });
            Expected([&] { races->GetUnitStatusColor(race); });
        }
    });
    Expected([&] { sim::UnitAnimationConfig::FromJson(json, FILE_NAME)->Init(); });
    Expected([&] { sim::UnitConfig::FromJson(json, FILE_NAME); });
    Expected([&] { sim::EngagementConfig::FromJson(json, FILE_NAME); });
    Expected([&] { sim::TownConfigShared::FromJson(json, FILE_NAME); });
    Expected([&] { sim::GameConfig::FromJson(json, FILE_NAME); });
    Expected([&] { sim::TornadoConfig::FromJson(json, FILE_NAME); });
    Expected([&] { sim::LevelsConfig::FromJson(json, FILE_NAME); });
    Expected([&] { sim::MapSave::FromJson(json, FILE_NAME); });
    Expected([&] { sim::TierConfig::FromJson(json, FILE_NAME); });
    Expected([&] { sim::SharedVector2::FromJson(json, FILE_NAME)->SetValue({1, 1}); });
    Expected([&] { sim::MaterialConfig::FromJson(json, FILE_NAME); });
    Expected([&] { sim::SceneryConfig::FromJson(json, FILE_NAME); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool initialised = [] {
        // References inside the input resolve against the shipped assets.
        engine::Paths::SetResourceRoot(std::string(RS_SOURCE_DIR) + "/assets/Resources");
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)initialised;

    nlohmann::json json;
    try {
        json = sim::ParseAssetText(std::string_view(reinterpret_cast<const char*>(data), size), FILE_NAME);
    } catch (const engine::DataError&) {
        return 0;
    }
    EveryKind(json);
    // Without its "kind" the same body reaches every reader's fields.
    if (json.is_object() && json.contains("kind")) {
        json.erase("kind");
        EveryKind(json);
    }
    return 0;
}
