#pragma once

#include "engine/core/MathTypes.h"
#include "simulation/config/ConfigAsset.h"
#include "simulation/config/RaceVisuals.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sim {

// The factions' looks. Loaded and owned by Configs. The lookup by faction is
// empty until Init fills it; the records must not change after that.
struct RacesConfig : ConfigAsset {
    static constexpr const char* KIND = "RacesConfig";

    std::vector<RaceVisuals> racesVisuals;
    std::map<ERace, const RaceVisuals*> racesVisualsById;

    // Fills racesVisualsById unless it has entries already; two visuals of one
    // faction fail with engine::DuplicateKeyError and leave it empty.
    void Init();
    // These three call Init first; a faction without visuals fails with
    // engine::KeyNotFoundError.
    const engine::Color& GetRaceColor(ERace race);
    const std::string& GetRaceFlag(ERace race);
    const std::string& GetRacePortrait(ERace race);
    // Does not call Init: it relies on one of the three above having run.
    const engine::Color& GetUnitStatusColor(ERace race) const;

    static std::unique_ptr<RacesConfig> FromJson(const nlohmann::json& data, const std::string& file);

private:
    const RaceVisuals& Visuals(ERace race) const;
};

} // namespace sim
