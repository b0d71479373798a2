#pragma once

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"

namespace engine {
class LineRenderer;
}

namespace pres {

// One road on the battlefield: a textured strip along its object's x axis,
// centred on the object. Lives on a pooled road object of the scene pool,
// which places, sizes and parks it; player commands tint it while a drag runs
// along it. Never changes the model.
class RoadView : public engine::Component {
public:
    // Colour while the road is highlighted (authoring value).
    engine::Color highLightColor{1.0f, 0.0f, 0.0f, 1.0f};

    void SetColor(engine::Color color);
    void SetDefaultColor();
    void SetHighLightColor();
    engine::Color Color() const;
    engine::Color DefaultColor() const { return defaultColor; }

    // Length along x and width of the strip, in world units.
    void SetSize(engine::Vector2 size);
    engine::Vector2 Size() const { return size; }

protected:
    void Awake() override;

private:
    engine::LineRenderer* spriteRenderer = nullptr;
    engine::Color defaultColor = engine::Color::White();
    engine::Vector2 size{1.0f, 0.3f};
};

} // namespace pres
