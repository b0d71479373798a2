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
//
// Stored progress is read as far as it can be: an index outside the level list
// (a file from a build with more levels, or a damaged one) is reported once,
// left out of the progress and kept in the stored list, so nothing the player
// earned is thrown away and no index can push a level number out of range.
// Repeated indices count once. Reading is linear in the stored list.
class Player {
public:
    static constexpr const char* levelsBeatenSyncId = "levelsBeaten";

    engine::Event<std::int32_t> OnLevelBeaten;
    engine::Event<TierInfo, TierInfo> OnTierBeatenUpdate;

    // Loads the stored progress (once, from Game, and again after a reset of it).
    void Init();
    // Records a won level; raises OnLevelBeaten the first time, and moves the
    // open tier on when the whole open tier is won. An index outside the level
    // list is reported and ignored.
    void SetLevelBeatenIndex(int levelIndex);

    int HighestLevelBeaten() const { return m_HighestLevelBeaten; }
    const TierInfo& HighestTierInfo() const { return m_HighestTierInfo; }
    engine::NoAllocReadOnlyCollection<std::int32_t> BeatenLevelIndices() const
    {
        return engine::NoAllocReadOnlyCollection<std::int32_t>(m_BeatenLevelIndices);
    }

private:
    bool IsBeaten(int levelIndex) const;
    void MarkBeaten(int levelIndex);
    // Moves the open tier on by one when every level of it is won.
    void AdvanceTier();
    void Store() const;

    int m_HighestLevelBeaten = -1;
    TierInfo m_HighestTierInfo;
    std::vector<std::int32_t> m_BeatenLevelIndices;
    // Indexed by level: won or not (the look-up behind every progress step).
    std::vector<bool> m_Beaten;
    // Stored indices outside the level list, written back unchanged.
    std::vector<std::int32_t> m_Foreign;
};

} // namespace sim
