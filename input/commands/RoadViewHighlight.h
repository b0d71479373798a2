#pragma once

#include "input/commands/IRoadHighlight.h"

namespace pres {
class RoadView;
}

namespace controls {

// A battlefield road view as player commands tint it. Owned by
// BattleCommandViews, one per road view, for as long as the pool keeps that
// view (the pool parks road views and never frees them while the scene
// runs). Only changes the road's colour.
class RoadViewHighlight : public IRoadHighlight {
public:
    explicit RoadViewHighlight(pres::RoadView& road) : m_Road(&road) {}

    void SetHighLightColor() override;
    void SetDefaultColor() override;
    pres::RoadView& Road() const { return *m_Road; }

private:
    pres::RoadView* m_Road;
};

} // namespace controls
