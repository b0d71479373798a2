#pragma once

#include "simulation/Enums.h"
#include "simulation/LevelEndInfo.h"

#include <cstdint>
#include <map>
#include <vector>

namespace sim {

class Town;

// Statistics of one level, read by the result screen after a level end.
struct LevelStats {
    std::map<ERace, std::int32_t> soldiersGenerated;
    std::map<ERace, std::int32_t> soldiersKilled; // soldiers lost by each owner
    std::map<ERace, std::int32_t> townsCaptured;  // towns taken, by the new owner
    float levelFinishTime = -1.0f;                // level time of a victory; -1 until then
    std::int32_t starsAchieved = 0;
};

// Collects the statistics of the level being played and stores the best star
// count of each level (under "Stars_achieved_" + the level asset's name).
// Class-wide: it listens to the towns, the units and the game from Init on.
class Stats {
public:
    static constexpr const char* starsAchievedSyncKey = "Stars_achieved_";
    static constexpr const char* levelAnalyticKey = "LevelStats";

    // Once per program, from Game: subscribes and resets.
    static void Init();
    static void ResetLevelStats();
    static void SetLevelEndStats(LevelEndInfo info);
    static void AddSoldiersToStats(ERace owner, std::int32_t count);
    static void AddSoldiersKilledToStats(ERace owner, std::int32_t count);
    static void AddTownCaptureToStats(const Town& town);

    // A copy of the current level's statistics.
    static LevelStats CurrentLevelStats() { return s_Current; }
    // The stars counted for a finishing time: thresholds are walked in order
    // while each is strictly greater than the time.
    static std::int32_t CountStars(const std::vector<float>& starTimes, float finishTime);

    static void ResetClassWide();

private:
    static inline LevelStats s_Current;
};

} // namespace sim
