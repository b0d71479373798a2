#pragma once

namespace sim {

class UnitHolder;

// The battle arithmetic of one fight step between side A (the attacker) and
// side B. Plain soldier counts, no randomness; kills go through each side's own
// KillSoldiers so destruction and captures follow. Holds no state.
class BattleCalculator {
public:
    // The game's rule: both sides lose the other's count at once.
    static void CalculateEngagementInstant(UnitHolder& a, UnitHolder& b);
    // Gradual: the instant rule when one side is four times the other, else
    // each side loses round(sqrt(smaller)).
    static void CalculateEngagementExponential(UnitHolder& a, UnitHolder& b);
    // One soldier from each side.
    static void CalculateEngagementSlow(UnitHolder& a, UnitHolder& b);
};

} // namespace sim
