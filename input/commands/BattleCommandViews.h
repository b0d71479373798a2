#pragma once

#include "input/commands/ICommandViews.h"
#include "input/commands/RoadViewHighlight.h"

#include <memory>
#include <unordered_map>

namespace pres {
class RoadView;
}

namespace controls {

// The battlefield views as player commands see them: the town of the town
// view (TownObject, or a bridge or narrow passage view) on a hit object or
// its parents, and the scene pool's road view between two towns. Made by the
// battle scene builder next to PlayerInputs, which holds it for the scene's
// life; it keeps one small highlight wrapper per pooled road view, so the
// same road always answers the same wrapper. Never changes the model.
class BattleCommandViews : public ICommandViews {
public:
    sim::Town* TownOfObject(engine::GameObject& hitObject) override;
    // Null without a pool or when the towns are not joined.
    IRoadHighlight* GetRoadViewBetween(sim::Town& town1, sim::Town& town2) override;

private:
    std::unordered_map<pres::RoadView*, std::unique_ptr<RoadViewHighlight>> m_Roads;
};

} // namespace controls
