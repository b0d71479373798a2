#include "simulation/GameState.h"

namespace sim {

const char* GameStateName(EGameState state)
{
    switch (state) {
    case EGameState::None: return "None";
    case EGameState::GameStart: return "GameStart";
    case EGameState::GameProgress: return "GameProgress";
    case EGameState::GameCleanup: return "GameCleanup";
    }
    return "None";
}

} // namespace sim
