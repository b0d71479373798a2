#pragma once

#include "engine/core/Event.h"

namespace sim {
struct SceneryConfig;
}

namespace pres {

// The weight of one kind of scenery in the editor's scenery list: what the
// entry's slider and toggle do to the configuration. The slider's value is
// remembered while the entry is off; switching it off sets the kind's
// probability to 0 and switching it on restores the remembered value. The
// weight is written into the configuration itself, for the rest of the run.
// Every change raises the one event that all entries share, which the scenery
// brush follows to recompute its choice. The editor's list entry owns one and
// binds its slider and toggle to it; the configuration belongs to Configs.
class ScenerySelection {
public:
    // Shared by every entry; replaced by the class-wide reset.
    static engine::Event<>& OnSceneryConfigChange();

    void Init(sim::SceneryConfig& config);
    // Ignored before Init.
    void OnSliderValueChange(float value);
    void OnToggle(bool on);

    sim::SceneryConfig* Config() const { return sceneryConfig; }
    float SliderValue() const { return sliderValue; }
    bool Disabled() const { return disabled; }
    bool Inited() const { return inited; }

private:
    sim::SceneryConfig* sceneryConfig = nullptr;
    float sliderValue = 0.0f;
    bool disabled = false;
    bool inited = false;
};

} // namespace pres
