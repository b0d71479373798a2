/*
 * Fills the slider once on waking, so a growth time of 3 shows as 1.5; a null pointer skips it.
 */
#include "presentation/tuning/CreationTimeSliderInit.h"

#include "engine/ui/Slider.h"
#include "simulation/config/TownConfigShared.h"

namespace pres {

void CreationTimeSliderInit::Awake()
{
    if (townConfigShared != nullptr && slider != nullptr) {
        slider->SetValue(townConfigShared->popGrowTime * 0.5f);
    }
}

} // namespace pres
