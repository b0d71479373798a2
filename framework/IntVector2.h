#pragma once

#include <cstdint>

namespace fw {

// A plain pair of 32-bit signed integers.
struct IntVector2 {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const IntVector2&) const = default;
};

} // namespace fw
