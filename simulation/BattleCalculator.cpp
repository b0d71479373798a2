/*
 * Applies one fight step to two holders, taking both losses through KillSoldiers, B's before A's,
 * and doing nothing once either side is empty.
 */
#include "simulation/BattleCalculator.h"

#include "engine/core/MathTypes.h"
#include "simulation/UnitHolder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sim {

void BattleCalculator::CalculateEngagementInstant(UnitHolder& a, UnitHolder& b)
{
    if (a.SoldierCount() <= 0 || b.SoldierCount() <= 0) {
        return;
    }
    // Both counts are read before either side loses anything.
    const std::int32_t killA = std::max(1, a.SoldierCount());
    const std::int32_t killB = std::max(1, b.SoldierCount());
    b.KillSoldiers(killA);
    a.KillSoldiers(killB);
}

void BattleCalculator::CalculateEngagementExponential(UnitHolder& a, UnitHolder& b)
{
    if (a.SoldierCount() <= 0 || b.SoldierCount() <= 0) {
        return;
    }
    const float countA = static_cast<float>(a.SoldierCount());
    const float countB = static_cast<float>(b.SoldierCount());
    const float smaller = std::min(countA, countB);
    const float larger = std::max(countA, countB);
    // The test is strict: 100 against 25 compares 25 with 25 and stays gradual, while 100 against
    // 24 goes to the instant rule.
    if (larger * 0.25f > smaller) {
        CalculateEngagementInstant(a, b);
        return;
    }
    // The smaller count is at least 1 here, so the loss is at least 1 and never above that count:
    // 3 gives 1.73 and so 2.
    const auto kill = static_cast<std::int32_t>(engine::RoundToEven(std::sqrt(smaller)));
    b.KillSoldiers(kill);
    a.KillSoldiers(kill);
}

void BattleCalculator::CalculateEngagementSlow(UnitHolder& a, UnitHolder& b)
{
    if (a.SoldierCount() > 0 && b.SoldierCount() > 0) {
        b.KillSoldiers(1);
        a.KillSoldiers(1);
    }
}

} // namespace sim
