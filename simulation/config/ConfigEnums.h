#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sim {

// Factions, kinds of town-like sites and dungeon kinds as the configuration
// assets name them. The numbers are the stored values; never renumber them.
enum class ERace : std::int32_t { Neutral = 0, Nyan = 1, Zombies = 2, Toasters = 3, Frog = 4, Beast = 5 };
enum class ETownType : std::int32_t { Town = 0, Bridge = 1, NarrowPassage = 2, Dungeon = 3 };
enum class EDungeonType : std::int32_t { Tornado = 0 };
// Compass facing of direction sprite sets; sets are ordered N, NE, E, SE, S, SW, W, NW.
enum class EOrientation : std::int32_t { None = 0, N = 1, NE = 2, E = 3, SE = 4, S = 5, SW = 6, W = 7, NW = 8 };

const char* RaceName(ERace race);
const char* TownTypeName(ETownType type);
const char* DungeonTypeName(EDungeonType type);
const char* OrientationName(EOrientation orientation);

// The value of a name ("Nyan") or none; used by the asset reader, which also
// accepts the numbers.
std::optional<ERace> RaceFromName(std::string_view name);
std::optional<ETownType> TownTypeFromName(std::string_view name);
std::optional<EDungeonType> DungeonTypeFromName(std::string_view name);

} // namespace sim
