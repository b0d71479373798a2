#pragma once

#include "engine/scene/Component.h"

namespace engine {

// The ways a fixed-ratio element can meet its parent: left alone, the largest
// size that fits inside (the parent shows at two sides), or the smallest size
// that covers it (what sticks out is cut off at the screen's edge).
enum class EKeepAspect { Off = 0, Inside = 1, Cover = 2 };

// Holds a UI element at one width-to-height ratio, centred in its parent: the
// splash picture is drawn at 16:9 and must look the same on a phone held
// upright or a wide monitor, never squashed. Put it on the element itself;
// once a frame, after the layout has moved, it rewrites the element's
// anchors, pivot and size and touches nothing else.
class KeepAspect : public Component {
public:
    EKeepAspect mode = EKeepAspect::Inside;
    float widthOverHeight = 16.0f / 9.0f;

    // Sizes the element now.
    void Fit();

protected:
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

} // namespace engine
