#include "simulation/Player.h"

#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/SyncManager.h"

#include <algorithm>

namespace sim {

void Player::Init()
{
    m_HighestLevelBeaten = -1;
    m_HighestTierInfo = Game::GetTierInfoForTierIndex(0);
    m_BeatenLevelIndices.clear();
    const std::vector<int> stored = SyncManager::GetIntArray(levelsBeatenSyncId);
    m_BeatenLevelIndices.assign(stored.begin(), stored.end());
    // Copy: SetLevelBeatenIndex only appends unknown indices, and every stored
    // one is known, but iterate a stable list all the same.
    const std::vector<std::int32_t> known = m_BeatenLevelIndices;
    for (const int index : known) {
        SetLevelBeatenIndex(index);
    }
}

void Player::SetLevelBeatenIndex(int levelIndex)
{
    auto& beaten = m_BeatenLevelIndices;
    if (std::find(beaten.begin(), beaten.end(), levelIndex) == beaten.end()) {
        beaten.push_back(levelIndex);
        SyncManager::SetIntArray(levelsBeatenSyncId, std::vector<int>(beaten.begin(), beaten.end()));
        OnLevelBeaten.Raise(levelIndex);
    }
    if (!beaten.empty()) {
        const int highest = *std::max_element(beaten.begin(), beaten.end());
        if (highest > m_HighestLevelBeaten) {
            m_HighestLevelBeaten = highest;
        }
    }
    for (int i = m_HighestTierInfo.levelStartIdx; i <= m_HighestTierInfo.levelEndIdx; ++i) {
        if (std::find(beaten.begin(), beaten.end(), i) == beaten.end()) {
            return;
        }
    }
    const int next = m_HighestTierInfo.tierConfigIdx + 1;
    if (next < static_cast<int>(Configs::TierConfig().tierLevelsStart.size())) {
        const TierInfo old = m_HighestTierInfo;
        m_HighestTierInfo = Game::GetTierInfoForTierIndex(next);
        OnTierBeatenUpdate.Raise(old, m_HighestTierInfo);
    }
}

} // namespace sim
