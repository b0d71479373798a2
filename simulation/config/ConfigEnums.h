#pragma once

#include "simulation/Enums.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace sim {

// Name lookups the configuration assets use (they accept a value's name or its
// number), and the compass facing of direction sprite sets. ERace, ETownType
// and EDungeonType live in simulation/Enums.h.
// Compass facing of direction sprite sets; sets are ordered N, NE, E, SE, S, SW, W, NW.
enum class EOrientation : std::int32_t { None = 0, N = 1, NE = 2, E = 3, SE = 4, S = 5, SW = 6, W = 7, NW = 8 };

const char* OrientationName(EOrientation orientation);

// The value of a name ("Nyan") or none; used by the asset reader, which also
// accepts the numbers.
std::optional<ERace> RaceFromName(std::string_view name);
std::optional<ETownType> TownTypeFromName(std::string_view name);
std::optional<EDungeonType> DungeonTypeFromName(std::string_view name);

} // namespace sim
