/*
 * Sets the shared static battle speed, about 1.764 when on; a toggle during a pause is dropped,
 * not remembered.
 */
#include "presentation/tuning/SpeedControl.h"

#include "simulation/Game.h"
#include "simulation/TimeEvents.h"

namespace pres {

void SpeedControl::toggle_Speed(bool value)
{
    if (sim::Game::Paused()) {
        return;
    }
    sim::TimeEvents::speed = value ? FAST_SPEED : sim::TimeEvents::BASE_SPEED;
}

} // namespace pres
