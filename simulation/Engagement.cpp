#include "simulation/Engagement.h"

#include "simulation/BattleCalculator.h"
#include "simulation/EngagementPool.h"
#include "simulation/TimeEvents.h"
#include "simulation/UnitHolder.h"

#include <charconv>
#include <cstdint>

namespace sim {

namespace {

// Appends the decimal digits of `value` without a temporary string.
void AppendNumber(std::string& text, std::int32_t value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
    text.append(digits, end);
}

} // namespace

Engagement::Engagement()
{
    // Room for two ids of ten digits and a sign each, so that restarting a
    // pooled engagement never allocates.
    combatFinisherEventId.reserve(48);
}

void Engagement::Start(UnitHolder& a, UnitHolder& b)
{
    unitHolderA = &a;
    unitHolderB = &b;
    ended = false;
    combatFinisherEventId.assign("engagementFinisher_");
    AppendNumber(combatFinisherEventId, a.Id());
    combatFinisherEventId.push_back('|');
    AppendNumber(combatFinisherEventId, b.Id());
}

std::string Engagement::CombatEventId() const
{
    return "engagement_" + std::to_string(unitHolderA->Id()) + "|" + std::to_string(unitHolderB->Id());
}

Engagement& Engagement::Create(UnitHolder& a, UnitHolder& b)
{
    EngagementPool& pool = EngagementPool::Instance();
    Engagement& engagement = pool.Acquire();
    engagement.Start(a, b);
    try {
        TimeEvents::AddEvent(engagement.combatFinisherEventId, true, 0.0f, [e = &engagement] { e->FinishCombat(); });
    } catch (...) {
        // Not registered, so nobody knows it: back to the pool unused.
        engagement.ended = true;
        pool.Release(engagement);
        throw;
    }
    return engagement;
}

void Engagement::FinishCombat()
{
    if (ended) {
        return;
    }
    // The sides are bound here: a side destroyed during the step ends this
    // engagement, and the other side is still dealt with.
    BattleCalculator::CalculateEngagementInstant(*unitHolderA, *unitHolderB);
}

void Engagement::CombatInvoke()
{
    if (ended) {
        return;
    }
    BattleCalculator::CalculateEngagementExponential(*unitHolderA, *unitHolderB);
}

void Engagement::EndEngagement()
{
    if (ended) {
        return;
    }
    ended = true;
    TimeEvents::RemoveAction(combatFinisherEventId, true);
    unitHolderA->EndEngagement(*this);
    unitHolderB->EndEngagement(*this);
    EngagementPool::Instance().Release(*this);
}

} // namespace sim
