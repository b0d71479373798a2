/*
 * Converts enum values to names and back through constant tables in which a name's index is its
 * enum value, so both directions share one lookup each.
 */
#include "simulation/config/ConfigEnums.h"

#include <array>
#include <utility>

namespace sim {

namespace {
// Order matters: "Nyan" at index 1 reads as the ERace of value 1, so moving an entry changes what
// assets mean.
constexpr std::array<const char*, 6> RACE_NAMES = {"Neutral", "Nyan", "Zombies", "Toasters", "Frog", "Beast"};
constexpr std::array<const char*, 4> TOWN_TYPE_NAMES = {"Town", "Bridge", "NarrowPassage", "Dungeon"};
constexpr std::array<const char*, 1> DUNGEON_TYPE_NAMES = {"Tornado"};
constexpr std::array<const char*, 9> ORIENTATION_NAMES = {"None", "N", "NE", "E", "SE", "S", "SW", "W", "NW"};

template <std::size_t N> const char* NameOf(const std::array<const char*, N>& names, std::int32_t value)
{
    // Values outside the table give "?", as 9 does for the nine orientations, instead of reading
    // past its end.
    return value >= 0 && static_cast<std::size_t>(value) < N ? names[static_cast<std::size_t>(value)] : "?";
}

template <class E, std::size_t N>
std::optional<E> FromName(const std::array<const char*, N>& names, std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i) {
        // The match is exact, including case: "nyan" finds nothing.
        if (name == names[i]) {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}
} // namespace

const char* OrientationName(EOrientation orientation)
{
    return NameOf(ORIENTATION_NAMES, static_cast<std::int32_t>(orientation));
}

std::optional<ERace> RaceFromName(std::string_view name)
{
    return FromName<ERace>(RACE_NAMES, name);
}
std::optional<ETownType> TownTypeFromName(std::string_view name)
{
    return FromName<ETownType>(TOWN_TYPE_NAMES, name);
}
std::optional<EDungeonType> DungeonTypeFromName(std::string_view name)
{
    return FromName<EDungeonType>(DUNGEON_TYPE_NAMES, name);
}

} // namespace sim
