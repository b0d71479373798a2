#pragma once

#include "engine/scene/Component.h"
#include "input/commands/ICommandViews.h"
#include "input/commands/IRoadHighlight.h"

#include <map>
#include <memory>

namespace pres {
class RoadView;
}

namespace app {

// Answers player commands' questions from the battlefield views: the town a
// hit object shows (the town view on it or its parents) and the road view
// between two towns (the scene pool's), wrapped so the commands can colour
// it. Road views are pooled and never destroyed, so each keeps one wrapper
// for the run. A component of the battle scene's input object, made by the
// scene builder; never changes the model.
class BattleCommandViews : public engine::Component, public controls::ICommandViews {
public:
    sim::Town* TownOfObject(engine::GameObject& hitObject) override;
    controls::IRoadHighlight* GetRoadViewBetween(sim::Town& town1, sim::Town& town2) override;

private:
    class RoadHighlight : public controls::IRoadHighlight {
    public:
        explicit RoadHighlight(pres::RoadView& view) : m_View(view) {}
        void SetHighLightColor() override;
        void SetDefaultColor() override;

    private:
        pres::RoadView& m_View;
    };

    std::map<pres::RoadView*, std::unique_ptr<RoadHighlight>> m_Highlights;
};

} // namespace app
