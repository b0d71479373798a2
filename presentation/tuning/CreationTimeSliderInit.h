#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Slider;
}

namespace sim {
struct TownConfigShared;
}

namespace pres {

// A tester's slider for the towns' growth time: when created it shows half
// of popGrowTime (the asset's OnValueChange, bound to the slider, stores
// twice the value back). The asset and slider are authoring data.
class CreationTimeSliderInit : public engine::Component {
public:
    sim::TownConfigShared* townConfigShared = nullptr;
    engine::Slider* slider = nullptr;

protected:
    void Awake() override;
};

} // namespace pres
