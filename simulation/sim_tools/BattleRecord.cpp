/*
 * Keeps the steps of a battle as runs of equal steps and computes text digests.
 */
#include "simulation/sim_tools/BattleRecord.h"

#include <cstdio>

namespace sim {

std::uint64_t BattleRecord::StepCount() const
{
    std::uint64_t total = 0;
    for (const RecordedSteps& run : steps) {
        total += run.count;
    }
    return total;
}

void BattleRecord::AddStep(float frameTime, float speed)
{
    // Both floats must match exactly, as a playback repeats them: steps A, A, B, A become runs of
    // 2, 1 and 1.
    if (!steps.empty() && steps.back().frameTime == frameTime && steps.back().speed == speed) {
        ++steps.back().count;
        return;
    }
    steps.push_back(RecordedSteps{frameTime, speed, 1});
}

std::string BattleRecord::Digest(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    // 16 digits and the terminating zero.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
    return out;
}

} // namespace sim
