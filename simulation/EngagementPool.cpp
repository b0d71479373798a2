/*
 * Recycles engagements through two lists: Release parks a pointer in released, Ripen moves the
 * whole batch to free once the step count has changed, and Acquire takes from free or makes a new
 * one, which all owns.
 */
#include "simulation/EngagementPool.h"

#include "simulation/BattleInstances.h"
#include "simulation/Engagement.h"
#include "simulation/TimeEvents.h"

namespace sim {

EngagementPool::EngagementPool() = default;
EngagementPool::~EngagementPool() = default;

EngagementPool& EngagementPool::Instance()
{
    return BattleInstances::Engagements();
}

void EngagementPool::Clear()
{
    free.clear();
    released.clear();
    releasedStep = 0;
    all.clear();
}

void EngagementPool::Ripen()
{
    if (released.empty() || TimeEvents::StepCount() == releasedStep) {
        return;
    }
    free.insert(free.end(), released.begin(), released.end());
    released.clear();
}

Engagement& EngagementPool::Acquire()
{
    Ripen();
    if (free.empty()) {
        all.push_back(std::unique_ptr<Engagement>(new Engagement()));
        return *all.back();
    }
    Engagement* e = free.back();
    free.pop_back();
    return *e;
}

void EngagementPool::Release(Engagement& engagement)
{
    // Must come before the new stamp: releasedStep covers the whole batch, so older entries would
    // otherwise wait again with this one.
    Ripen();
    releasedStep = TimeEvents::StepCount();
    released.push_back(&engagement);
}

} // namespace sim
