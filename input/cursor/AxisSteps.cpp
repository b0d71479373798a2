#include "input/cursor/AxisSteps.h"

#include <cmath>

namespace controls {

namespace {

// Moves one axis's held direction on by this frame's value; true when that
// is a new push.
bool Advance(int& held, float value)
{
    const int sign = value > 0.0f ? 1 : -1;
    int now = held;
    if (std::fabs(value) >= AxisSteps::PUSH) {
        now = sign;
    } else if (std::fabs(value) < AxisSteps::RELEASE || (held != 0 && sign != held)) {
        now = 0;
    }
    const bool pushed = now != 0 && now != held;
    held = now;
    return pushed;
}

} // namespace

engine::Vector2 AxisSteps::Step(float horizontal, float vertical)
{
    const bool h = Advance(m_Horizontal, horizontal);
    const bool v = Advance(m_Vertical, vertical);
    return {h ? static_cast<float>(m_Horizontal) : 0.0f, v ? static_cast<float>(m_Vertical) : 0.0f};
}

} // namespace controls
