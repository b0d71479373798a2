#pragma once

#include "engine/scene/Component.h"
#include "input/commands/ICommandViews.h"
#include "input/commands/RoadViewHighlight.h"

#include <memory>
#include <unordered_map>

namespace pres {
class RoadView;
class TownObject;
} // namespace pres

namespace controls {

// The battlefield views as player commands see them: the town of the town
// view (TownObject, or a bridge or narrow passage view) on a hit object or
// its parents, and the scene pool's road view between two towns. A component
// of the battle scene's input object, made by the scene builder next to
// PlayerInputs, which points at it; the scene keeps it for as long as the
// input runs. It keeps one small highlight wrapper per pooled road view (the
// pool never frees its road views while the scene runs), so the same road
// always answers the same wrapper. Never changes the model.
class BattleCommandViews : public engine::Component, public ICommandViews {
public:
    // The town view on the object or on one of its parents, whether or not
    // they are active.
    sim::Town* TownOfObject(engine::GameObject& hitObject) override;
    // Null without a pool or when the towns are not joined.
    IRoadHighlight* GetRoadViewBetween(sim::Town& town1, sim::Town& town2) override;
    // The crossed ring of the town's view (TownObject::ShowRefusedTarget).
    void MarkRefusedTarget(sim::Town* town) override;
    void FlashRefusedTarget(sim::Town& town) override;

private:
    // The town marked now; compared with the live views' towns only, never
    // followed, so a town of a level that has gone is harmless.
    const sim::Town* m_Refused = nullptr;
    std::unordered_map<pres::RoadView*, std::unique_ptr<RoadViewHighlight>> m_Roads;
};

} // namespace controls
