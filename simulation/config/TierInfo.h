#pragma once

#include <cstdint>
#include <string>

namespace sim {

// One tier of the level list: its first and last (inclusive) level index and
// the index of its entry in TierConfig. A value; equal when all three fields are.
struct TierInfo {
    std::int32_t levelStartIdx = 0;
    std::int32_t levelEndIdx = 0;
    std::int32_t tierConfigIdx = 0;

    bool operator==(const TierInfo&) const = default;

    // "TierInfo / LevelStart:{0} LevelEnd:{1} TierConfigIdx:{2}"
    std::string ToString() const;
};

} // namespace sim
