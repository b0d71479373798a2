#pragma once

#include <cstdint>

namespace sim {

// The factions. Nyan is the player; Zombies, Toasters and Frog are run by the
// computer; Neutral holds unclaimed towns and Beast holds dungeons. The values
// are stored in level files.
enum class ERace : std::int32_t { Neutral = 0, Nyan = 1, Zombies = 2, Toasters = 3, Frog = 4, Beast = 5 };

// The kind of a town-like entity.
enum class ETownType : std::int32_t { Town = 0, Bridge = 1, NarrowPassage = 2, Dungeon = 3 };

// Growth and siege state of a town.
enum class ETownState : std::int32_t { None = 0, Growing = 1, Besieged = 2, BeingCaptured = 3 };

// Selection and highlight state that input and views use; Removed means the
// town has left the level and its views remove themselves.
enum class ETownInternalState : std::int32_t {
    None = 0,
    Selected = 1,
    SelectedDestination = 2,
    Editing = 3,
    Reachable = 4,
    Removed = 5
};

// Where a town's labels sit around it; stored in level files.
enum class ETownUIPosition : std::int32_t { Top = 0, Left = 1, Right = 2, Bottom = 3 };

// The beast a dungeon releases; stored in level files.
enum class EDungeonType : std::int32_t { Tornado = 0 };

// State of a bridge: Built once it has been taken.
enum class EBridgeState : std::int32_t { None = 0, Built = 1, Destroyed = 2 };

// Value names as written in code ("Zombies", "Growing", ...); a value outside
// the enumeration (a corrupt file, a bad cast) gives "Unknown".
const char* RaceName(ERace race);
const char* TownTypeName(ETownType type);
const char* TownStateName(ETownState state);
const char* TownInternalStateName(ETownInternalState state);
const char* TownUIPositionName(ETownUIPosition position);
const char* DungeonTypeName(EDungeonType type);
const char* BridgeStateName(EBridgeState state);

// True for the factions the computer plays: Zombies, Toasters and Frog.
constexpr bool IsAIRace(ERace race)
{
    return race == ERace::Zombies || race == ERace::Toasters || race == ERace::Frog;
}

} // namespace sim
