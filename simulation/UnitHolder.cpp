#include "simulation/UnitHolder.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Errors.h"

#include <limits>

namespace sim {

namespace {
engine::Event<ERace, std::int32_t>& SoldiersKilledEvent()
{
    static engine::Event<ERace, std::int32_t> event;
    return event;
}

const bool registered = engine::ClassWide::Register("UnitHolder", [] {
    UnitHolder::ResetClassWide();
    SoldiersKilledEvent().Clear();
});
} // namespace

engine::Event<ERace, std::int32_t>& UnitHolder::OnSoldiersKilled()
{
    return SoldiersKilledEvent();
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

void UnitHolder::ReserveId(std::int32_t usedId)
{
    if (usedId >= idGenerator) {
        idGenerator = usedId == std::numeric_limits<std::int32_t>::max() ? usedId : usedId + 1;
    }
}

} // namespace sim
