/*
 * Turns the simulation's enum values into fixed text, with one switch per enumeration. The
 * switches have no default case, so a compiler that warns about unhandled enumerators can point at
 * one added without a name. Every answer is a string literal, so callers may keep the pointer for
 * the whole run and must not free it.
 */
#include "simulation/Enums.h"

namespace sim {

const char* RaceName(ERace race)
{
    switch (race) {
    case ERace::Neutral:
        return "Neutral";
    case ERace::Nyan:
        return "Nyan";
    case ERace::Zombies:
        return "Zombies";
    case ERace::Toasters:
        return "Toasters";
    case ERace::Frog:
        return "Frog";
    case ERace::Beast:
        return "Beast";
    }
    // Reached when no case matches: the underlying type is std::int32_t, so static_cast<ERace>(9)
    // is a legal value and ends here.
    return "Unknown";
}

const char* TownTypeName(ETownType type)
{
    switch (type) {
    case ETownType::Town:
        return "Town";
    case ETownType::Bridge:
        return "Bridge";
    case ETownType::NarrowPassage:
        return "NarrowPassage";
    case ETownType::Dungeon:
        return "Dungeon";
    }
    return "Unknown";
}

const char* TownStateName(ETownState state)
{
    switch (state) {
    case ETownState::None:
        return "None";
    case ETownState::Growing:
        return "Growing";
    case ETownState::Besieged:
        return "Besieged";
    case ETownState::BeingCaptured:
        return "BeingCaptured";
    }
    return "Unknown";
}

const char* TownInternalStateName(ETownInternalState state)
{
    switch (state) {
    case ETownInternalState::None:
        // The same text as TownStateName and BridgeStateName give for their None, so the text
        // alone does not tell which enumeration it came from.
        return "None";
    case ETownInternalState::Selected:
        return "Selected";
    case ETownInternalState::SelectedDestination:
        return "SelectedDestination";
    case ETownInternalState::Editing:
        return "Editing";
    case ETownInternalState::Reachable:
        return "Reachable";
    case ETownInternalState::Removed:
        return "Removed";
    }
    return "Unknown";
}

const char* TownUIPositionName(ETownUIPosition position)
{
    switch (position) {
    case ETownUIPosition::Top:
        return "Top";
    case ETownUIPosition::Left:
        return "Left";
    case ETownUIPosition::Right:
        return "Right";
    case ETownUIPosition::Bottom:
        return "Bottom";
    }
    return "Unknown";
}

const char* DungeonTypeName(EDungeonType type)
{
    switch (type) {
    case EDungeonType::Tornado:
        return "Tornado";
    }
    // With Tornado = 0 as the one enumerator, any other number ends here.
    return "Unknown";
}

const char* BridgeStateName(EBridgeState state)
{
    switch (state) {
    case EBridgeState::None:
        return "None";
    case EBridgeState::Built:
        return "Built";
    case EBridgeState::Destroyed:
        return "Destroyed";
    }
    return "Unknown";
}

} // namespace sim
