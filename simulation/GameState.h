#pragma once

#include <cstdint>

namespace sim {

// The phases of the game; see Game for the transitions.
enum class EGameState : std::int32_t { None = 0, GameStart = 1, GameProgress = 2, GameCleanup = 3 };

const char* GameStateName(EGameState state);

// The current game state, shared by the whole program. Game reads and writes it
// through Game::State (which raises the change event); the scheduler reads it
// here so that it needs nothing else of Game.
class GameState {
public:
    static EGameState Current() { return s_Current; }
    // Only Game::State and tests write it; Game's setter also raises the event.
    static void Set(EGameState state) { s_Current = state; }

private:
    static inline EGameState s_Current = EGameState::None;
};

} // namespace sim
