/*
 * Formats a tier's three indexes as one line of text, unchanged and zero-based.
 */
#include "simulation/config/TierInfo.h"

namespace sim {

std::string TierInfo::ToString() const
{
    return "TierInfo / LevelStart:" + std::to_string(levelStartIdx) + " LevelEnd:" + std::to_string(levelEndIdx) +
           " TierConfigIdx:" + std::to_string(tierConfigIdx);
}

} // namespace sim
