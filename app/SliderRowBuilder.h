#pragma once

#include "engine/core/MathTypes.h"

#include <string>
#include <utility>

namespace engine {
class GameObject;
class Slider;
class Text;
} // namespace engine

namespace screens {
class VolumeSettingsUI;
} // namespace screens

namespace app {

class UiKit;

// A labelled slider row: its `width`, a caption of `caption` width on the
// left, the slider, and a value label of `value` width on the right, with the
// captions' and values' text sizes and ink.
struct SliderRowLayout {
    float width;
    float caption;
    float value;
    float captionSize;
    float valueSize;
    engine::Color ink;
};

// A row of `layout` centred at `y` in `parent`; its slider is a volume-style
// bar with a gold fill and a round knob.
std::pair<engine::Slider*, engine::Text*> SliderRow(const UiKit& ui, engine::GameObject* parent,
                                                    const std::string& name, const std::string& caption, float y,
                                                    const SliderRowLayout& layout);

// The music and effects rows on `host` (the first centred at `y`), bound to
// the stored volumes of the running sound set-up; without one they are off.
screens::VolumeSettingsUI* VolumeControls(const UiKit& ui, engine::GameObject* host, float y, float width,
                                          engine::Color ink);

} // namespace app
