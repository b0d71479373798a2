#include "simulation/Player.h"

#include "engine/core/Log.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/SyncManager.h"

#include <algorithm>
#include <string>

namespace sim {

void Player::Init()
{
    m_HighestLevelBeaten = -1;
    m_HighestTierInfo = Game::GetTierInfoForTierIndex(0);
    m_BeatenLevelIndices.clear();
    m_Foreign.clear();
    const int levelCount = std::max(0, Configs::GetLevelCount());
    m_Beaten.assign(static_cast<std::size_t>(levelCount), false);

    // Every stored index is replayed in stored order as a won level would be
    // (so the open tier moves on at most one step per stored index), without
    // raising OnLevelBeaten: the progress was announced when it was made.
    const std::vector<int> stored = SyncManager::GetIntArray(levelsBeatenSyncId);
    std::string foreignList;
    for (const int index : stored) {
        if (index < 0 || index >= levelCount) {
            if (std::find(m_Foreign.begin(), m_Foreign.end(), index) == m_Foreign.end()) {
                m_Foreign.push_back(index);
                foreignList += (foreignList.empty() ? "" : ", ") + std::to_string(index);
            }
            continue;
        }
        if (!IsBeaten(index)) {
            MarkBeaten(index);
        }
        AdvanceTier();
    }
    if (!foreignList.empty()) {
        engine::Log::Warning("Stored progress names levels outside the level list (0.." +
                             std::to_string(levelCount - 1) + "): " + foreignList +
                             "; they are kept in the stored list and ignored");
    }
}

bool Player::IsBeaten(int levelIndex) const
{
    return m_Beaten[static_cast<std::size_t>(levelIndex)];
}

void Player::MarkBeaten(int levelIndex)
{
    m_Beaten[static_cast<std::size_t>(levelIndex)] = true;
    m_BeatenLevelIndices.push_back(levelIndex);
    m_HighestLevelBeaten = std::max(m_HighestLevelBeaten, levelIndex);
}

void Player::Store() const
{
    std::vector<int> values(m_BeatenLevelIndices.begin(), m_BeatenLevelIndices.end());
    values.insert(values.end(), m_Foreign.begin(), m_Foreign.end());
    SyncManager::SetIntArray(levelsBeatenSyncId, values);
}

void Player::SetLevelBeatenIndex(int levelIndex)
{
    if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= m_Beaten.size()) {
        engine::Log::Error("Player: level " + std::to_string(levelIndex) + " is outside the level list (" +
                           std::to_string(m_Beaten.size()) + " levels); not recorded");
        return;
    }
    if (!IsBeaten(levelIndex)) {
        // Raised before the highest level moves, so listeners still see the old one.
        m_Beaten[static_cast<std::size_t>(levelIndex)] = true;
        m_BeatenLevelIndices.push_back(levelIndex);
        Store();
        OnLevelBeaten.Raise(levelIndex);
        m_HighestLevelBeaten = std::max(m_HighestLevelBeaten, levelIndex);
    }
    AdvanceTier();
}

void Player::AdvanceTier()
{
    // A tier reaching past the level list is never complete.
    for (int i = m_HighestTierInfo.levelStartIdx; i <= m_HighestTierInfo.levelEndIdx; ++i) {
        if (i < 0 || static_cast<std::size_t>(i) >= m_Beaten.size() || !IsBeaten(i)) {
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
