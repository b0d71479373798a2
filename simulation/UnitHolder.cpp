#include "simulation/UnitHolder.h"

#include "engine/core/ClassWide.h"
#include "engine/core/ClassWideEvent.h"
#include "engine/core/Errors.h"
#include "simulation/Engagement.h"

#include <algorithm>

#include <limits>

namespace sim {

namespace {
engine::Event<ERace, std::int32_t>& SoldiersKilledEvent()
{
    static engine::ClassWideEvent<ERace, std::int32_t> event("UnitHolder.OnSoldiersKilled");
    return event.Get();
}

const bool registered = engine::ClassWide::Register("UnitHolder", [] { UnitHolder::ResetClassWide(); });
} // namespace

engine::Event<ERace, std::int32_t>& UnitHolder::OnSoldiersKilled()
{
    return SoldiersKilledEvent();
}

UnitHolder::UnitHolder()
{
    // Room for a few fights at once, made with the holder: units and towns
    // live for a level or longer, so a fight that starts in a frame does not
    // allocate.
    engagements.reserve(4);
}

void UnitHolder::SetSoldierCount(std::int32_t count)
{
    soldierCount = count;
    onSoldierCountChange.Raise(count);
}

void UnitHolder::Init()
{
    // A level file may use the largest id; handing it out again would make two
    // holders share an id, so the exhausted space is a named failure.
    if (idGenerator == std::numeric_limits<std::int32_t>::max()) {
        throw engine::ArgumentOutOfRangeError("idGenerator: no unused id is left above the largest town id");
    }
    id = idGenerator;
    ++idGenerator;
}

void UnitHolder::KillSoldiers(std::int32_t amount)
{
    const ERace owner = Owner();
    if (static_cast<std::int64_t>(SoldierCount()) - amount < 0) {
        const std::int32_t lost = SoldierCount();
        OnSoldiersKilled().Raise(owner, lost);
        SetSoldierCount(0);
    } else {
        SetSoldierCount(SoldierCount() - amount);
        OnSoldiersKilled().Raise(owner, amount);
    }
}

void UnitHolder::EndEngagement(Engagement& engagement)
{
    auto it = std::find(engagements.begin(), engagements.end(), &engagement);
    if (it != engagements.end()) {
        engagements.erase(it);
        EngagementsChanged();
    }
}

void UnitHolder::EndAllEngagements()
{
    // From the last to the first. Ending one drops it from both sides' lists;
    // the base removal afterwards only guarantees progress should a side have
    // kept it.
    while (!engagements.empty()) {
        Engagement* e = engagements.back();
        e->EndEngagement();
        UnitHolder::EndEngagement(*e);
    }
}

void UnitHolder::SetEngagement(Engagement& engagement)
{
    engagements.push_back(&engagement);
    EngagementsChanged();
}

void UnitHolder::ReserveId(std::int32_t usedId)
{
    if (usedId >= idGenerator) {
        idGenerator = usedId == std::numeric_limits<std::int32_t>::max() ? usedId : usedId + 1;
    }
}

} // namespace sim
