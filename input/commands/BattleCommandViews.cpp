/*
 * Turns towns into the views that show them and back, hands out highlight wrappers for pooled
 * roads, and moves a single refused-target mark between town views. A town's view is looked up in
 * the TownObject repository on each call by comparing pointers, so a town without a live view is
 * simply not marked. The marked town is remembered between calls and shared by marking and
 * flashing.
 */
#include "input/commands/BattleCommandViews.h"

#include "engine/scene/GameObject.h"
#include "presentation/pool/Pool.h"
#include "presentation/pool/RoadView.h"
#include "presentation/town/TownObject.h"
#include "presentation/town/TownObjectRuntimeRepository.h"

namespace controls {

namespace {

pres::TownObject* ViewOfTown(const sim::Town* town)
{
    auto* repository = pres::TownObjectRuntimeRepository::InstanceIfAny();
    if (town == nullptr || repository == nullptr) {
        return nullptr;
    }
    for (pres::TownObject* view : repository->TownObjects()) {
        if (view->Town() == town) {
            return view;
        }
    }
    return nullptr;
}

} // namespace

sim::Town* BattleCommandViews::TownOfObject(engine::GameObject& hitObject)
{
    // The ray hits only enabled colliders, so the input always asks about an
    // active object; the walk still looks through inactive objects, so the
    // answer depends only on which town view the object sits in.
    const auto* view = hitObject.GetComponentInParent<pres::TownObject>(true);
    return view != nullptr ? view->Town() : nullptr;
}

IRoadHighlight* BattleCommandViews::GetRoadViewBetween(sim::Town& town1, sim::Town& town2)
{
    pres::Pool* pool = pres::Pool::InstanceIfAny();
    if (pool == nullptr) {
        return nullptr;
    }
    pres::RoadView* road = pool->GetRoadViewBetween(&town1, &town2);
    if (road == nullptr) {
        return nullptr;
    }
    // The first request for a road creates a null entry here, which is then filled.
    auto& wrapper = m_Roads[road];
    if (!wrapper) {
        wrapper = std::make_unique<RoadViewHighlight>(*road);
    }
    return wrapper.get();
}

void BattleCommandViews::MarkRefusedTarget(sim::Town* town)
{
    if (town == m_Refused) {
        return;
    }
    if (pres::TownObject* before = ViewOfTown(m_Refused)) {
        before->ShowRefusedTarget(false);
    }
    m_Refused = town;
    if (pres::TownObject* now = ViewOfTown(town)) {
        now->ShowRefusedTarget(true);
    }
}

void BattleCommandViews::FlashRefusedTarget(sim::Town& town)
{
    // The flash takes over the steady mark. Forgetting the town first makes a later
    // MarkRefusedTarget(nullptr) return early, so it does not call ShowRefusedTarget(false) on the
    // flashing view.
    if (&town == m_Refused) {
        m_Refused = nullptr;
    }
    if (pres::TownObject* view = ViewOfTown(&town)) {
        view->FlashRefusedTarget();
    }
}

} // namespace controls
