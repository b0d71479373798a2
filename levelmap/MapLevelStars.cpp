/*
 * Keeps a marker's star images equal to a synced count. Activate moves the listener to the level's
 * key and shows the stored value once; later changes arrive through SetStars. A non-empty m_Key
 * means that this component owns the listener, which must go before the component does, since the
 * callback holds a bare pointer to it.
 */
#include "levelmap/MapLevelStars.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIImage.h"
#include "simulation/Stats.h"

namespace levelmap {

void MapLevelStars::Activate(const std::string& levelId)
{
    const std::string key = sim::Stats::starsAchievedSyncKey + levelId;
    if (key == m_Key) {
        return;
    }
    if (!m_Key.empty()) {
        sim::SyncManager::RemoveActionOnValueUpdate(m_Key);
    }
    m_Key = key;
    try {
        sim::SyncManager::AddActionOnValueUpdate(m_Key,
                                                 [this](const sim::SyncManager::Value& value) { SetStars(value); });
    } catch (const engine::DuplicateKeyError& e) {
        // Another listener holds the key (a second map): this marker shows
        // the stored count without following it.
        engine::Log::Warning(e.what());
        // An empty key keeps the destructor from removing the other marker's listener.
        m_Key.clear();
        SetStars(sim::SyncManager::GetInt(key, 0));
        return;
    }
    SetStars(sim::SyncManager::GetInt(m_Key, 0));
}

void MapLevelStars::SetStars(const sim::SyncManager::Value& starCount)
{
    const int* count = std::get_if<int>(&starCount);
    m_Shown = count != nullptr && *count > 0 ? *count : 0;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (stars[i] != nullptr) {
            // With a count of 2 and three images, indices 0 and 1 show and 2 hides.
            stars[i]->GetGameObject().SetActive(static_cast<int>(i) < m_Shown);
        }
    }
    // A count of 0 leaves the slots as they are, since SetBeaten may have shown them already.
    if (m_Shown > 0) {
        ShowSlots(true);
    }
}

void MapLevelStars::ShowSlots(bool show)
{
    if (slots != nullptr) {
        slots->SetActive(show);
    }
}

MapLevelStars::~MapLevelStars()
{
    if (!m_Key.empty()) {
        sim::SyncManager::RemoveActionOnValueUpdate(m_Key);
    }
}

} // namespace levelmap
