#pragma once

#include "engine/scene/Component.h"

namespace pres {

// The handler of the in-battle speed toggle: on switches the battle clock to
// the fast speed, off back to the normal one. While the game is paused it
// does nothing, so the pause keeps the speed it stored and the resume brings
// back the player's choice. Bound to the toggle by the scene builder.
class SpeedControl : public engine::Component {
public:
    // 1.68 times the base speed, computed in 32-bit floats.
    static constexpr float FAST_SPEED = 1.68f * 1.05f;

    void toggle_Speed(bool value);
};

} // namespace pres
