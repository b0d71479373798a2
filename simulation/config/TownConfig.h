#pragma once

#include "simulation/config/ConfigAsset.h"
#include "simulation/config/ConfigEnums.h"
#include "simulation/config/LazyMap.h"
#include "simulation/config/TownLevelConfig.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sim {

// A faction's town levels. An asset of its own ("TownConfig") or written inline
// in the town configuration manager; owned by the manager. The level records
// must not change once TownsByLevel has been asked for.
struct TownConfig : ConfigAsset {
    static constexpr const char* KIND = "TownConfig";

    ERace race = ERace::Neutral;
    std::vector<TownLevelConfig> townLevelsConfig;

    // Level → record, built on first use in array order; two records of one
    // level fail with engine::DuplicateKeyError.
    const std::map<std::int32_t, const TownLevelConfig*>& TownsByLevel() const;

    static TownConfig Read(const AssetField& object);
    static std::unique_ptr<TownConfig> FromJson(const nlohmann::json& data, const std::string& file);

private:
    mutable LazyMap<std::int32_t, const TownLevelConfig> m_TownsByLevel;
};

} // namespace sim
