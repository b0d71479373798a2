#pragma once

#include "engine/core/MathTypes.h"

namespace controls {

// Turns two held axes (a stick, a d-pad, arrow keys: -1..1, y up) into
// one-shot steps: an axis steps once when it is pushed past PUSH and not
// again until it has come back under RELEASE (or is pushed the other way), so
// holding a key or leaning on the stick is one step, however long. The gap
// between the two thresholds keeps a stick resting near the threshold from
// stepping again and again. A plain value; the owner feeds it once a frame.
class AxisSteps {
public:
    static constexpr float PUSH = 0.5f;
    static constexpr float RELEASE = 0.25f;

    // This frame's axis values; answers the step they make: each axis pushed
    // this frame gives its sign (-1 or 1) on its own component, so two axes
    // pushed in the same frame make a diagonal. Zero when nothing was pushed.
    engine::Vector2 Step(float horizontal, float vertical);

private:
    // -1, 0 or 1: the direction each axis is held in.
    int m_Horizontal = 0;
    int m_Vertical = 0;
};

} // namespace controls
