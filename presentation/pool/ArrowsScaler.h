#pragma once

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"

namespace engine {
class LineRenderer;
}

namespace pres {

// The arrow strip of a road-use highlight (a town's standing target): a strip
// of repeating chevrons along its object's x axis. Lives on a pooled
// highlight object of the scene pool. Never changes the model.
class ArrowsScaler : public engine::Component {
public:
    // The strip; taken from the same object when not set.
    engine::LineRenderer* image = nullptr;
    // The strip's size: length along x and width.
    engine::Vector2 rect{1.0f, 0.4f};
    // Kept with the template; nothing reads it.
    float baseWidth = 1.0f;

    // Re-tiles the chevrons after the strip was sized: three per world unit.
    void Init();
    void SetSize(engine::Vector2 size);
    void SetColor(engine::Color color);
    engine::Color Color() const;
    // World units of strip per texture repeat.
    float RepeatLength() const { return repeatLength; }

protected:
    void Awake() override;

private:
    float repeatLength = 1.0f;
};

} // namespace pres
