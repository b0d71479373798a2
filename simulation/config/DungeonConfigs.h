#pragma once

#include "simulation/config/ConfigAsset.h"
#include "simulation/config/DungeonConfig.h"
#include "simulation/config/LazyMap.h"

#include <map>
#include <memory>
#include <vector>

namespace sim {

// The dungeon kinds' tuning. Loaded and owned by Configs; the records must not
// change once DungeonsByType has been asked for.
struct DungeonConfigs : ConfigAsset {
    static constexpr const char* KIND = "DungeonConfigs";

    std::vector<DungeonConfig> dungeonConfigs;

    // Kind → record, built on first use; two records of one kind fail with
    // engine::DuplicateKeyError.
    const std::map<EDungeonType, const DungeonConfig*>& DungeonsByType() const;

    static std::unique_ptr<DungeonConfigs> FromJson(const nlohmann::json& data, const std::string& file);

private:
    mutable LazyMap<EDungeonType, const DungeonConfig> m_DungeonsByLevel;
};

} // namespace sim
