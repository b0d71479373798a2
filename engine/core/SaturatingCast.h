#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// A float that already holds a whole number (rounded or floored by the
// caller) as a 32-bit integer, held at the type's ends instead of overflowing;
// NaN gives 0. Stored fixed-point values go through it, so a value a user
// wrote far out of range is kept at the extreme rather than being undefined.
inline std::int32_t SaturatingToInt32(float whole)
{
    if (std::isnan(whole)) {
        return 0;
    }
    if (whole >= 2147483648.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (whole <= -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(whole);
}

} // namespace engine
