/*
 * Names the game states and registers a class-wide reset that puts the shared state back to None
 * directly, without raising Game's change event.
 */
#include "simulation/GameState.h"

#include "engine/core/ClassWide.h"

namespace sim {

namespace {
const bool registered = engine::ClassWide::Register("GameState", [] { GameState::Set(EGameState::None); });
}

const char* GameStateName(EGameState state)
{
    switch (state) {
    case EGameState::None:
        return "None";
    case EGameState::GameStart:
        return "GameStart";
    case EGameState::GameProgress:
        return "GameProgress";
    case EGameState::GameCleanup:
        return "GameCleanup";
    }
    return "None";
}

} // namespace sim
