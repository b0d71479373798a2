#include "input/commands/BattleCommandViews.h"

#include "engine/scene/GameObject.h"
#include "presentation/pool/Pool.h"
#include "presentation/pool/RoadView.h"
#include "presentation/town/TownObject.h"

namespace controls {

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
    auto& wrapper = m_Roads[road];
    if (!wrapper) {
        wrapper = std::make_unique<RoadViewHighlight>(*road);
    }
    return wrapper.get();
}

} // namespace controls
