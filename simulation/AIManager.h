#pragma once

namespace sim {

// The computer opponents: one AI per computer faction that still owns towns.
// Owned by Game for the whole program. The rules of the opponents are built on
// top of this; until then it only offers the set-up calls Game makes.
class AIManager {
public:
    // Once per program: start listening to towns joining and leaving the AI.
    void OneTimeInit();
    // At every level load, after the time events were cleared.
    void Reset();
};

} // namespace sim
