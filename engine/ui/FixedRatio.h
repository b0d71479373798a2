#pragma once

#include "engine/scene/Component.h"

namespace engine {

// How the picture meets its parent when their shapes differ. Inside: the
// whole picture shows, with bands of the parent at two sides. Cover: the
// parent is filled, and what sticks out is cut off at the screen's edge. Off
// leaves the element's own layout alone.
enum class EFixedRatio { Off, Inside, Cover };

// Keeps a UI picture at one width-to-height ratio, centred on its parent. The
// splash art is painted at 16:9 and has to look right on a phone held upright
// as much as on a wide monitor, never stretched. Add it to the picture's own
// object; every frame, after the layout has moved, it sets the picture's
// anchors, pivot and size and nothing else.
class FixedRatio : public Component {
public:
    EFixedRatio mode = EFixedRatio::Inside;
    float widthOverHeight = 16.0f / 9.0f;

    // Sizes the picture at once (otherwise done at start and every frame).
    void Fit();

protected:
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

} // namespace engine
