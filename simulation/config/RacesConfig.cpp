/*
 * Loads the factions' looks and finds them by faction. FromJson fills only the records; Init
 * indexes them, and the getters read through that index.
 */
#include "simulation/config/RacesConfig.h"

#include "simulation/config/LazyMap.h"

namespace sim {

void RacesConfig::Init()
{
    // A filled index counts as built, so records added later would not be found.
    if (!racesVisualsById.empty()) {
        return;
    }
    // Filled locally and moved in at the end, so a duplicate cannot leave half an index.
    std::map<ERace, const RaceVisuals*> byId;
    for (const auto& visuals : racesVisuals) {
        // The index points into racesVisuals; growing that vector could leave the pointers
        // dangling.
        AddUnique(byId, visuals.id, &visuals, std::string("RacesConfig visuals of ") + RaceName(visuals.id));
    }
    racesVisualsById = std::move(byId);
}

const RaceVisuals& RacesConfig::Visuals(ERace race) const
{
    return FindOrThrow(racesVisualsById, race, std::string("RacesConfig visuals of ") + RaceName(race));
}

const engine::Color& RacesConfig::GetRaceColor(ERace race)
{
    Init();
    return Visuals(race).color;
}

const std::string& RacesConfig::GetRaceFlag(ERace race)
{
    Init();
    return Visuals(race).flag;
}

const std::string& RacesConfig::GetRacePortrait(ERace race)
{
    Init();
    return Visuals(race).portrait;
}

const engine::Color& RacesConfig::GetUnitStatusColor(ERace race) const
{
    // Before Init has run the index is empty, so this throws KeyNotFoundError.
    return Visuals(race).unitStatusColor;
}

std::unique_ptr<RacesConfig> RacesConfig::FromJson(const nlohmann::json& data, const std::string& file)
{
    const AssetField root = AssetField::Root(data, file, KIND);
    auto config = std::make_unique<RacesConfig>();
    config->racesVisuals = root["racesVisuals"].Map<RaceVisuals>(&RaceVisuals::Read);
    return config;
}

} // namespace sim
