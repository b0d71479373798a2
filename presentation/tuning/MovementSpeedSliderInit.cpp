/*
 * Copies the configured walking speed to the slider once, on waking, if both pointers are set.
 */
#include "presentation/tuning/MovementSpeedSliderInit.h"

#include "engine/ui/Slider.h"
#include "simulation/config/UnitConfig.h"

namespace pres {

void MovementSpeedSliderInit::Awake()
{
    if (unitConfig != nullptr && slider != nullptr) {
        slider->SetValue(unitConfig->speed);
    }
}

} // namespace pres
