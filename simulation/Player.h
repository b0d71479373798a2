#pragma once

#include "engine/core/Event.h"
#include "engine/core/NoAllocReadOnlyCollection.h"
#include "simulation/config/TierInfo.h"

#include <cstdint>
#include <vector>

namespace sim {

// The player's progress: which levels were won (in the order first won), the
// highest one, and the highest tier that is open. Owned by Game; kept in the
// stored settings under "levelsBeaten", so it survives a restart.
class Player {
public:
    static constexpr const char* levelsBeatenSyncId = "levelsBeaten";

    engine::Event<std::int32_t> OnLevelBeaten;
    engine::Event<TierInfo, TierInfo> OnTierBeatenUpdate;

    // Loads the stored progress (once, from Game, and again after a reset of it).
    void Init();
    // Records a won level; raises OnLevelBeaten the first time, and moves the
    // open tier on when the whole open tier is won.
    void SetLevelBeatenIndex(int levelIndex);

    int HighestLevelBeaten() const { return m_HighestLevelBeaten; }
    const TierInfo& HighestTierInfo() const { return m_HighestTierInfo; }
    engine::NoAllocReadOnlyCollection<std::int32_t> BeatenLevelIndices() const
    {
        return engine::NoAllocReadOnlyCollection<std::int32_t>(m_BeatenLevelIndices);
    }

private:
    int m_HighestLevelBeaten = -1;
    TierInfo m_HighestTierInfo;
    std::vector<std::int32_t> m_BeatenLevelIndices;
};

} // namespace sim
