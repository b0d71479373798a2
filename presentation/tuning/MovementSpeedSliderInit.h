#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Slider;
}

namespace sim {
struct UnitConfig;
}

namespace pres {

// A tester's slider for the soldiers' walking speed: when created it shows
// the unit configuration's speed (written back unchanged).
class MovementSpeedSliderInit : public engine::Component {
public:
    sim::UnitConfig* unitConfig = nullptr;
    engine::Slider* slider = nullptr;

protected:
    void Awake() override;
};

} // namespace pres
