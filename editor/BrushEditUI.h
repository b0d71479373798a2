#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Slider;
}

namespace editor {

class Brush;

// The brush panel of the scenery and terrain tabs: two sliders from 0 to 1
// for the brush's size (× SIZE_MULTIPLIER map units) and intensity
// (× INTENSITY_MULTIPLIER).
class BrushEditUI : public engine::Component {
public:
    static constexpr float SIZE_MULTIPLIER = 10.0f;
    static constexpr float INTENSITY_MULTIPLIER = 100.0f;

    Brush* brush = nullptr;
    engine::Slider* brushSize = nullptr;
    engine::Slider* brushIntensity = nullptr;

    void OnBrushValueChange();

protected:
    void Awake() override;
};

} // namespace editor
