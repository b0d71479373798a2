#pragma once

#include "engine/scene/Component.h"

namespace engine {

enum class EAspectMode { None = 0, FitInParent = 1, EnvelopeParent = 2 };

// Sizes its element to a fixed width / height ratio about the parent's
// middle: FitInParent makes it as large as fits inside the parent (bars at
// two sides), EnvelopeParent as small as covers the parent (the overhang is
// cut by the screen's edge), so a picture of that ratio fills any screen
// shape without being stretched. A component of the element; each late
// update it sets the element's anchors, pivot and size, and nothing else.
class AspectRatioFitter : public Component {
public:
    EAspectMode aspectMode = EAspectMode::EnvelopeParent;
    // Width over height.
    float aspectRatio = 16.0f / 9.0f;

    // Sizes the element now.
    void Fit();

protected:
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

} // namespace engine
