#pragma once

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"

namespace engine {
class SlicedSpriteRenderer;
}

namespace pres {

// A small progress bar under a growing town: a frame and a fill whose length
// shows the progress 0..1 towards the next soldier. Made by its town view,
// which places it, shows or hides it and destroys it with itself.
class GrowthBar : public engine::Component {
public:
    // Authoring data: the two sliced sprites and the bar's full size.
    engine::SlicedSpriteRenderer* frame = nullptr;
    engine::SlicedSpriteRenderer* fill = nullptr;
    engine::Vector2 size{0.9f, 0.14f};

    void SetProgress(float progress);
    float Progress() const { return progress; }
    void SetFillColor(engine::Color color);

private:
    float progress = 0.0f;
};

} // namespace pres
