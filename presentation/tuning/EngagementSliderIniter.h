#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Slider;
}

namespace sim {
struct EngagementConfig;
}

namespace pres {

// A tester's slider for the fight speed: when created it shows
// engagementSpeed (written back unchanged by the asset's OnValueChange).
class EngagementSliderIniter : public engine::Component {
public:
    sim::EngagementConfig* engagementConfig = nullptr;
    engine::Slider* slider = nullptr;

protected:
    void Awake() override;
};

} // namespace pres
