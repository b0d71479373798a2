/*
 * Looks up battlefield views for player commands, answering null when no view is found. A road
 * view from the pool is wrapped once, and the wrapper passes the colour calls on to that view.
 */
#include "app/BattleCommandViews.h"

#include "engine/scene/GameObject.h"
#include "presentation/pool/Pool.h"
#include "presentation/pool/RoadView.h"
#include "presentation/town/TownObject.h"

namespace app {

sim::Town* BattleCommandViews::TownOfObject(engine::GameObject& hitObject)
{
    auto* view = hitObject.GetComponentInParent<pres::TownObject>(true);
    return view != nullptr ? view->Town() : nullptr;
}

controls::IRoadHighlight* BattleCommandViews::GetRoadViewBetween(sim::Town& town1, sim::Town& town2)
{
    pres::Pool* pool = pres::Pool::InstanceIfAny();
    pres::RoadView* view = pool != nullptr ? pool->GetRoadViewBetween(&town1, &town2) : nullptr;
    if (view == nullptr) {
        return nullptr;
    }
    // operator[] adds an empty entry for a view seen for the first time, which the next lines
    // fill. The map owns the wrapper, so callers must not delete it.
    auto& highlight = m_Highlights[view];
    if (!highlight) {
        highlight = std::make_unique<RoadHighlight>(*view);
    }
    return highlight.get();
}

void BattleCommandViews::RoadHighlight::SetHighLightColor()
{
    m_View.SetHighLightColor();
}

void BattleCommandViews::RoadHighlight::SetDefaultColor()
{
    m_View.SetDefaultColor();
}

} // namespace app
