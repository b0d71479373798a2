/*
 * Counts soldiers and captures by race while a level runs and, on a victory, turns the level time
 * into stars, reports them and stores the best result. Init connects the handlers to the game's
 * events; they all write to the one shared s_Current, which a level start clears.
 */
#include "simulation/Stats.h"

#include "analytics/EngineAnalyticsService.h"
#include "engine/core/ClassWide.h"
#include "simulation/Game.h"
#include "simulation/SyncManager.h"
#include "simulation/TimeEvents.h"
#include "simulation/Town.h"
#include "simulation/UnitHolder.h"
#include "simulation/config/MapSave.h"

#include <vector>

namespace sim {

namespace {
std::vector<engine::Subscription>& Subscriptions()
{
    static std::vector<engine::Subscription> subscriptions;
    return subscriptions;
}

const bool registered = engine::ClassWide::Register("Stats", [] { Stats::ResetClassWide(); });
} // namespace

void Stats::ResetClassWide()
{
    // The events may have been cleared already by their own resets; forget the
    // subscriptions instead of ending them.
    for (auto& s : Subscriptions()) {
        s.Release();
    }
    Subscriptions().clear();
    s_Current = LevelStats{};
}

void Stats::Init()
{
    auto& subs = Subscriptions();
    // Drops the subscriptions of an earlier Init, so that a second call does not count each event
    // twice.
    subs.clear();
    subs.push_back(engine::Subscribe(Town::OnTownCaptured(), [](Town* town) {
        if (town) {
            AddTownCaptureToStats(*town);
        }
    }));
    subs.push_back(engine::Subscribe(Town::OnGenerateSoldiers(), &Stats::AddSoldiersToStats));
    subs.push_back(engine::Subscribe(Game::Instance().OnLevelStart, &Stats::ResetLevelStats));
    subs.push_back(engine::Subscribe(Game::Instance().OnLevelEnd, &Stats::SetLevelEndStats));
    subs.push_back(engine::Subscribe(UnitHolder::OnSoldiersKilled(), &Stats::AddSoldiersKilledToStats));
    ResetLevelStats();
}

void Stats::ResetLevelStats()
{
    s_Current.soldiersGenerated.clear();
    s_Current.soldiersKilled.clear();
    s_Current.townsCaptured.clear();
    // Stays at -1 after a defeat too, since SetLevelEndStats returns before setting it.
    s_Current.levelFinishTime = -1.0f;
    s_Current.starsAchieved = 0;
}

std::int32_t Stats::CountStars(const std::vector<float>& starTimes, float finishTime)
{
    std::int32_t stars = 0;
    for (const float threshold : starTimes) {
        // With thresholds 90, 60, 30 and a time of 60, 90 counts and 60 does not, which gives one
        // star. The walk stops at the first miss, so the thresholds must be in descending order:
        // 30, 60, 90 with a time of 50 gives none.
        if (!(threshold > finishTime)) {
            break;
        }
        ++stars;
    }
    return stars;
}

void Stats::SetLevelEndStats(LevelEndInfo info)
{
    if (!info.victory) {
        return;
    }
    s_Current.levelFinishTime = static_cast<float>(TimeEvents::LevelTime());
    const MapSave* save = Game::Instance().CurrentMapSave();
    // Without a map save there are no thresholds to compare with, so the win earns no stars.
    s_Current.starsAchieved = save ? CountStars(save->starTimes, s_Current.levelFinishTime) : 0;
    if (!info.counts) {
        return; // shown on the result screen, but neither sent nor kept
    }
    analytics::EngineAnalyticsService::SendCustomEvent(
        levelAnalyticKey, {{"finishTime", s_Current.levelFinishTime}, {"starsAchieved", s_Current.starsAchieved}});
    // Stars are stored by level name, and an edited copy of a campaign level
    // carries that level's name: only a listed level's win counts.
    if (save && Game::Instance().PlayingListedLevel()) {
        const std::string key = std::string(starsAchievedSyncKey) + save->name;
        // A missing key reads as 0, so a win without stars writes nothing, and an equal or worse
        // result leaves the stored best alone.
        if (s_Current.starsAchieved > SyncManager::GetInt(key, 0)) {
            SyncManager::SetInt(key, s_Current.starsAchieved);
        }
    }
}

void Stats::AddSoldiersToStats(ERace owner, std::int32_t count)
{
    // The map creates a missing entry at 0, so a race without such an event has no entry at all.
    s_Current.soldiersGenerated[owner] += count;
}
void Stats::AddSoldiersKilledToStats(ERace owner, std::int32_t count)
{
    s_Current.soldiersKilled[owner] += count;
}
void Stats::AddTownCaptureToStats(const Town& town)
{
    s_Current.townsCaptured[town.Owner()] += 1;
}

} // namespace sim
