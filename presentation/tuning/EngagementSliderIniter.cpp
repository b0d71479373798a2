/*
 * Copies the configured fight speed to the slider once, on waking, if both pointers are set.
 */
#include "presentation/tuning/EngagementSliderIniter.h"

#include "engine/ui/Slider.h"
#include "simulation/config/EngagementConfig.h"

namespace pres {

void EngagementSliderIniter::Awake()
{
    if (engagementConfig != nullptr && slider != nullptr) {
        slider->SetValue(engagementConfig->engagementSpeed);
    }
}

} // namespace pres
