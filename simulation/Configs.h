#pragma once

#include "simulation/config/ConfigEnums.h"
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
#include "simulation/config/TownConfigManager.h"
#include "simulation/config/TownConfigShared.h"
#include "simulation/config/UnitAnimationConfig.h"
#include "simulation/config/UnitConfig.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sim {

// The class-wide access point to the configuration assets. The first call of
// any operation loads every asset from the packaged resource folders (Load);
// the objects stay owned here until Reset, and callers keep references only as
// long as no reset happens (a reset is for tests and tools, never mid-battle).
// A failed load loads nothing and fails again on the next call.
class Configs {
public:
    // Loaded objects (the "properties").
    static sim::SharedVector2& MapSize();
    static sim::EngagementConfig& EngagementConfig();
    static sim::TownConfigShared& SharedTownConfig();
    static sim::RacesConfig& RacesConfig();
    static sim::DungeonConfigs& DungeonConfigs();
    static sim::GameConfig& GameConfig();
    static sim::TierConfig& TierConfig();
    static sim::TownConfigManager& TownConfigManager();
    static sim::LevelsConfig& LevelsConfig();
    static sim::UnitConfig& GetUnitConfig();
    static const std::vector<std::unique_ptr<SceneryConfig>>& GetSceneryConfigs();
    static const std::vector<std::unique_ptr<MaterialConfig>>& GetMaterialConfigs();
    static const std::vector<std::unique_ptr<UnitAnimationConfig>>& GetUnitAnimations();
    // Every MapSave of "Saves" (or of "Maps" after GetAllMaps).
    static const std::vector<std::unique_ptr<MapSave>>& AllSaves();

    // Levels: the index in the level list is the level index everywhere.
    static int GetLevelCount();
    // Fails with engine::IndexOutOfRangeError outside the list.
    static MapSave& GetLevel(int level);

    // A faction's record for a town level; for Neutral, `level` is the town's
    // soldier count and the neutral record by size is returned. A faction or
    // level without a record fails with engine::KeyNotFoundError.
    static const TownLevelConfig& GetTownConfig(int level, ERace race);
    // The same; canLevelUp tells whether the faction also has level + 1 (false
    // for Neutral).
    static const TownLevelConfig& GetTownConfig(int level, ERace race, bool& canLevelUp);
    // The first neutral record whose maxPop is at least `population`, else the
    // last; no records fail with engine::IndexOutOfRangeError.
    static const NeutralTownLevelConfig& GetNeutralTownConfig(int population);
    // Bridge or NarrowPassage; any other kind fails with
    // engine::ArgumentOutOfRangeError naming "type".
    static const SpecialLevelConfig& GetSpecialTownConfig(ETownType type);
    static const DungeonConfig& GetDungeonConfig(EDungeonType type);
    static UnitAnimationConfig& GetUnitAnimation(ERace race);
    // By asset name (the sceneryName of level files).
    static const SceneryConfig& GetSceneryConfig(const std::string& name);

    // Loads every MapSave of the folder "Maps" (the editor's levels), keeps
    // them as AllSaves and returns them.
    static const std::vector<std::unique_ptr<MapSave>>& GetAllMaps();

    // Loads now if not loaded yet; failures are those of the first use.
    static void Load();
    static bool IsLoaded();
    // Drops everything loaded; the next use loads again (registered as the
    // class-wide reset).
    static void Reset();
    // Points the resources at another root and drops what was loaded, so the
    // next use loads from there (tests and tools).
    static void UseResourceRoot(const std::filesystem::path& root);
};

} // namespace sim
