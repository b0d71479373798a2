/*
 * Loads the configuration assets on first use and hands out references into them. The accessors go
 * through Loaded, which fills one LoadedConfigs object and keeps it in s_Loaded until Reset; a
 * missing required asset makes that call throw. Lookups by level, race, type or name then search
 * the loaded records, two of them through maps built on their first call. GetAllMaps later swaps
 * the save list in place.
 */
#include "simulation/Configs.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Errors.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "simulation/config/ConfigAsset.h"
#include "simulation/config/LazyMap.h"

#include <limits>
#include <map>

namespace sim {

namespace {

// The two maps at the end hold plain pointers into the vectors above them, so they must live and
// die with those vectors and be emptied if one of these is ever reloaded.
struct LoadedConfigs {
    std::unique_ptr<sim::TownConfigManager> townConfigManager;
    std::unique_ptr<sim::UnitConfig> unitConfig;
    std::unique_ptr<sim::LevelsConfig> levelsConfig;
    std::unique_ptr<TownConfigShared> sharedTownConfig;
    std::vector<std::unique_ptr<MapSave>> allSaves;
    std::vector<std::unique_ptr<SceneryConfig>> allScenery;
    std::unique_ptr<SharedVector2> mapSize;
    std::vector<std::unique_ptr<MaterialConfig>> materialConfigs;
    std::unique_ptr<sim::EngagementConfig> engagementConfig;
    std::vector<std::unique_ptr<UnitAnimationConfig>> unitAnimations;
    std::unique_ptr<sim::RacesConfig> racesConfig;
    std::unique_ptr<sim::DungeonConfigs> dungeonConfigs;
    std::unique_ptr<sim::GameConfig> gameConfig;
    std::unique_ptr<sim::TierConfig> tierConfig;

    // Filled on their first lookup.
    std::map<std::string, SceneryConfig*> sceneryByName;
    std::map<ERace, UnitAnimationConfig*> unitAnimationByRace;
};

std::unique_ptr<LoadedConfigs> s_Loaded;

const bool registered = engine::ClassWide::Register("Configs", [] { Configs::Reset(); });

// Asks for the first asset of T's kind, so one folder can serve several types: Configs/Base gives
// the RacesConfig, the GameConfig and the TierConfig. An absent asset throws here, before the null
// pointer would be dereferenced.
template <class T> std::unique_ptr<T> LoadFirst(const std::string& folder)
{
    auto asset = engine::Resources::LoadFirst(folder, T::KIND);
    if (!asset) {
        throw engine::IndexOutOfRangeError("Configs: the folder \"" + folder + "\" holds no " + T::KIND +
                                           " asset; resources: " + engine::Paths::ResourceRootSearch());
    }
    return FromAsset<T>(*asset);
}

std::unique_ptr<SharedVector2> LoadMapSize()
{
    const std::string path = "Shared/MapSize";
    auto asset = engine::Resources::Load(path);
    if (!asset) {
        throw engine::DataError(
            path + ".json: the map size asset is missing; resources: " + engine::Paths::ResourceRootSearch());
    }
    // Load goes by path alone, not by kind as LoadFirst does, so the kind is compared before the
    // conversion.
    if (asset->kind != SharedVector2::KIND) {
        throw engine::DataError(AssetFileName(*asset) + ": the map size asset is a " + asset->kind + ", expected a " +
                                SharedVector2::KIND);
    }
    return FromAsset<SharedVector2>(*asset);
}

LoadedConfigs& Loaded()
{
    if (!s_Loaded) {
        // Built aside and kept only when every asset loaded.
        auto loaded = std::make_unique<LoadedConfigs>();
        loaded->townConfigManager = LoadFirst<sim::TownConfigManager>("Configs/Town/");
        loaded->unitConfig = LoadFirst<sim::UnitConfig>("Configs/Unit");
        loaded->levelsConfig = LoadFirst<sim::LevelsConfig>("Configs/Levels");
        loaded->sharedTownConfig = LoadFirst<TownConfigShared>("Configs/Town");
        loaded->allSaves = LoadAllAssets<MapSave>("Saves");
        loaded->allScenery = LoadAllAssets<SceneryConfig>("Configs/Scenery");
        loaded->mapSize = LoadMapSize();
        loaded->materialConfigs = LoadAllAssets<MaterialConfig>("Configs/Material");
        loaded->engagementConfig = LoadFirst<sim::EngagementConfig>("Configs/Engagement");
        loaded->unitAnimations = LoadAllAssets<UnitAnimationConfig>("Configs/Unit");
        loaded->racesConfig = LoadFirst<sim::RacesConfig>("Configs/Base");
        loaded->dungeonConfigs = LoadFirst<sim::DungeonConfigs>("Configs/Town");
        loaded->gameConfig = LoadFirst<sim::GameConfig>("Configs/Base");
        loaded->tierConfig = LoadFirst<sim::TierConfig>("Configs/Base");
        s_Loaded = std::move(loaded);
    }
    return *s_Loaded;
}

} // namespace

SharedVector2& Configs::MapSize()
{
    return *Loaded().mapSize;
}
// The return type is looked up before the scope of Configs opens, so the first EngagementConfig is
// the type. Inside the class the same name is the function, which is why the header writes sim::
// before such types.
EngagementConfig& Configs::EngagementConfig()
{
    return *Loaded().engagementConfig;
}
TownConfigShared& Configs::SharedTownConfig()
{
    return *Loaded().sharedTownConfig;
}
RacesConfig& Configs::RacesConfig()
{
    return *Loaded().racesConfig;
}
DungeonConfigs& Configs::DungeonConfigs()
{
    return *Loaded().dungeonConfigs;
}
GameConfig& Configs::GameConfig()
{
    return *Loaded().gameConfig;
}
TierConfig& Configs::TierConfig()
{
    return *Loaded().tierConfig;
}
TownConfigManager& Configs::TownConfigManager()
{
    return *Loaded().townConfigManager;
}
LevelsConfig& Configs::LevelsConfig()
{
    return *Loaded().levelsConfig;
}
UnitConfig& Configs::GetUnitConfig()
{
    return *Loaded().unitConfig;
}
const std::vector<std::unique_ptr<SceneryConfig>>& Configs::GetSceneryConfigs()
{
    return Loaded().allScenery;
}
const std::vector<std::unique_ptr<MaterialConfig>>& Configs::GetMaterialConfigs()
{
    return Loaded().materialConfigs;
}
const std::vector<std::unique_ptr<UnitAnimationConfig>>& Configs::GetUnitAnimations()
{
    return Loaded().unitAnimations;
}
const std::vector<std::unique_ptr<MapSave>>& Configs::AllSaves()
{
    return Loaded().allSaves;
}

int Configs::GetLevelCount()
{
    return static_cast<int>(Loaded().levelsConfig->mapSaves.size());
}

MapSave& Configs::GetLevel(int level)
{
    auto& saves = Loaded().levelsConfig->mapSaves;
    // The sign is tested before the cast, since -1 as std::size_t would be a huge number. With 10
    // levels, 0 to 9 pass.
    if (level < 0 || static_cast<std::size_t>(level) >= saves.size()) {
        throw engine::IndexOutOfRangeError("Configs.GetLevel: level " + std::to_string(level) +
                                           " is outside the level list of " + std::to_string(saves.size()));
    }
    return *saves[static_cast<std::size_t>(level)];
}

const TownLevelConfig& Configs::GetTownConfig(int level, ERace race)
{
    bool canLevelUp = false;
    return GetTownConfig(level, race, canLevelUp);
}

const TownLevelConfig& Configs::GetTownConfig(int level, ERace race, bool& canLevelUp)
{
    // Cleared first, so the Neutral return and a failed lookup both leave it false.
    canLevelUp = false;
    if (race == ERace::Neutral) {
        return GetNeutralTownConfig(level);
    }
    const auto& townConfig = FindOrThrow(Loaded().townConfigManager->ConfigByRace(), race,
                                         std::string("TownConfig of race ") + RaceName(race));
    // If a race has levels 1 to 3, asking for 2 sets canLevelUp to true and asking for 3 leaves it
    // false; asking for 4 throws before the flag is worked out.
    const auto& byLevel = townConfig.TownsByLevel();
    const auto& config = FindOrThrow(byLevel, static_cast<std::int32_t>(level),
                                     std::string("TownConfig ") + RaceName(race) + " level " + std::to_string(level));
    // level + 1 in 64 bits: the largest level has no next one.
    canLevelUp = static_cast<long long>(level) < std::numeric_limits<std::int32_t>::max() &&
                 byLevel.count(static_cast<std::int32_t>(level + 1)) > 0;
    return config;
}

const NeutralTownLevelConfig& Configs::GetNeutralTownConfig(int population)
{
    return Loaded().townConfigManager->neutralTownConfig.GetConfig(population);
}

const SpecialLevelConfig& Configs::GetSpecialTownConfig(ETownType type)
{
    auto& special = Loaded().townConfigManager->specialTownConfigs;
    // Kinds without a special record leave the switch through default and reach the throw, so a
    // new ETownType also fails there until it gets a case.
    switch (type) {
    case ETownType::Bridge:
        return special.bridgeConfig;
    case ETownType::NarrowPassage:
        return special.narrowPassageConfig;
    default:
        break;
    }
    throw engine::ArgumentOutOfRangeError(std::string("type: no special town configuration for ") + TownTypeName(type) +
                                          " (" + std::to_string(static_cast<int>(type)) + ")");
}

const DungeonConfig& Configs::GetDungeonConfig(EDungeonType type)
{
    return FindOrThrow(Loaded().dungeonConfigs->DungeonsByType(), type,
                       std::string("DungeonConfig of type ") + DungeonTypeName(type));
}

UnitAnimationConfig& Configs::GetUnitAnimation(ERace race)
{
    auto& loaded = Loaded();
    // An empty map means not built yet. The entries are gathered in a local map and moved in at
    // the end, so an exception midway leaves the member empty and the next call builds it again.
    // With no animations loaded, each call repeats the empty loop and the lookup fails.
    if (loaded.unitAnimationByRace.empty()) {
        std::map<ERace, UnitAnimationConfig*> byRace;
        for (auto& config : loaded.unitAnimations) {
            AddUnique(byRace, config->race, config.get(),
                      std::string("UnitAnimationConfig of race ") + RaceName(config->race));
        }
        loaded.unitAnimationByRace = std::move(byRace);
    }
    return FindOrThrow(loaded.unitAnimationByRace, race, std::string("UnitAnimationConfig of race ") + RaceName(race));
}

const SceneryConfig& Configs::GetSceneryConfig(const std::string& name)
{
    auto& loaded = Loaded();
    // Built as in GetUnitAnimation, but keyed by asset name. The pointers stay good until Reset
    // because allScenery is not reassigned after loading.
    if (loaded.sceneryByName.empty()) {
        std::map<std::string, SceneryConfig*> byName;
        for (auto& config : loaded.allScenery) {
            AddUnique(byName, config->name, config.get(), "SceneryConfig \"" + config->name + "\"");
        }
        loaded.sceneryByName = std::move(byName);
    }
    return FindOrThrow(loaded.sceneryByName, name, "SceneryConfig \"" + name + "\"");
}

// Each call reads the folder again. The new list is complete before it replaces allSaves, so a
// failed load keeps the old one, while a successful one destroys the earlier MapSave objects and
// leaves pointers to them dangling. The returned reference is the same vector AllSaves gives.
const std::vector<std::unique_ptr<MapSave>>& Configs::GetAllMaps()
{
    auto& loaded = Loaded();
    loaded.allSaves = LoadAllAssets<MapSave>("Maps");
    return loaded.allSaves;
}

void Configs::Load()
{
    Loaded();
}
// Unlike the accessors, this does not start a load.
bool Configs::IsLoaded()
{
    return s_Loaded != nullptr;
}
// Frees the lookup maps together with the objects they point to.
void Configs::Reset()
{
    s_Loaded.reset();
}

void Configs::UseResourceRoot(const std::filesystem::path& root)
{
    engine::Paths::SetResourceRoot(root);
    // Without this, Loaded would keep returning the old root's objects, since it reads nothing
    // while s_Loaded is set.
    Reset();
}

} // namespace sim
