#include "simulation/Town.h"

#include "engine/core/ClassWide.h"

#include <algorithm>

namespace sim {

namespace {

engine::Event<>& AnyTownCapturedEvent()
{
    static engine::Event<> event;
    return event;
}

engine::Event<Town*>& TownCapturedEvent()
{
    static engine::Event<Town*> event;
    return event;
}

engine::Event<ERace, std::int32_t>& GenerateSoldiersEvent()
{
    static engine::Event<ERace, std::int32_t> event;
    return event;
}

const bool registered = engine::ClassWide::Register("Town", [] {
    AnyTownCapturedEvent().Clear();
    TownCapturedEvent().Clear();
    GenerateSoldiersEvent().Clear();
});

// Removes the first entry equal to `value`, as a list removal does.
template <class T> void RemoveFirst(std::vector<T>& list, const T& value)
{
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) {
        list.erase(it);
    }
}

} // namespace

engine::Event<>& Town::OnAnyTownCaptured()
{
    return AnyTownCapturedEvent();
}

engine::Event<Town*>& Town::OnTownCaptured()
{
    return TownCapturedEvent();
}

engine::Event<ERace, std::int32_t>& Town::OnGenerateSoldiers()
{
    return GenerateSoldiersEvent();
}

void Town::SetTownState(ETownState state)
{
    if (state == townState) {
        return;
    }
    townState = state;
    OnTownStateChange.Raise(state);
}

void Town::SetTownInternalState(ETownInternalState state)
{
    if (state == townInternalState) {
        return;
    }
    townInternalState = state;
    OnTownInternalStateChange.Raise(state);
}

void Town::SetTownUiPosition(ETownUIPosition uiPosition)
{
    townUiPosition = uiPosition;
    OnTownUIPositionChanged.Raise(this, uiPosition);
}

void Town::BaseInit()
{
    ReserveId(id);
    SetSoldierCount(basePopulation);
}

void Town::InitFromSave()
{
    BaseInit();
    const std::string idText = std::to_string(id);
    growingEventId = idText + "Growing";
    beingCapturedEventId = idText + "BeingCaptured";
    sendSoldiersEventId = idText + "_Send_Soldiers";
    attachedTownsNarrowPassageIds.clear();
    // Written without the change event: nobody watches a town that is still loading.
    townState = owner == ERace::Neutral ? ETownState::None : ETownState::Growing;
}

bool Town::AttachTown(Town& other)
{
    if (&other == this || IsTownAttached(other)) {
        return false;
    }
    attachedTowns.push_back(&other);
    attachedTownsIds.push_back(other.id);
    other.attachedTowns.push_back(this);
    other.attachedTownsIds.push_back(id);
    return true;
}

void Town::RemoveAttachedTown(Town& other)
{
    if (&other == this || !IsTownAttached(other)) {
        return;
    }
    RemoveFirst(attachedTowns, &other);
    RemoveFirst(attachedTownsIds, other.id);
    RemoveFirst(other.attachedTowns, this);
    RemoveFirst(other.attachedTownsIds, id);
}

bool Town::IsTownAttached(const Town& other) const
{
    return std::find(attachedTowns.begin(), attachedTowns.end(), &other) != attachedTowns.end();
}

} // namespace sim
