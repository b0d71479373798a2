#include "simulation/Engagement.h"

#include "simulation/BattleCalculator.h"
#include "simulation/TimeEvents.h"
#include "simulation/UnitHolder.h"

namespace sim {

Engagement::Engagement(UnitHolder& a, UnitHolder& b)
    : unitHolderA(&a), unitHolderB(&b),
      combatEventId("engagement_" + std::to_string(a.Id()) + "|" + std::to_string(b.Id())),
      combatFinisherEventId("engagementFinisher_" + std::to_string(a.Id()) + "|" + std::to_string(b.Id()))
{
}

std::shared_ptr<Engagement> Engagement::Create(UnitHolder& a, UnitHolder& b)
{
    auto engagement = std::make_shared<Engagement>(a, b);
    // The event holds the engagement too, so a step that ends its own fight
    // (a side destroyed mid-step) keeps it alive until the step is over.
    TimeEvents::AddEvent(engagement->combatFinisherEventId, true, 0.0f, [self = engagement] { self->FinishCombat(); });
    return engagement;
}

void Engagement::FinishCombat()
{
    if (ended) {
        return;
    }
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
    // Keeps this alive while the sides drop their references.
    std::shared_ptr<Engagement> keep = weak_from_this().lock();
    TimeEvents::RemoveAction(combatFinisherEventId, true);
    unitHolderA->EndEngagement(*this);
    unitHolderB->EndEngagement(*this);
}

} // namespace sim
