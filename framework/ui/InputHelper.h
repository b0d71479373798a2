#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace fw {

// Notices whether the menus are driven by keyboard or joystick and turns the
// engine's analogue axes into one-shot steps. The state is class-wide (reset
// by engine::ClassWide::ResetAll()); the component, on one object of the
// scene, only keeps the joystick flag in step with the connected game
// controllers, once when made and then every frame. Keyboard mode, once a
// named button went down, stays on for the rest of the program: from then on
// the menus keep their selection when the pointer is let go.
class InputHelper : public engine::Component {
public:
    static void SetKeyboardControls(bool enabled);
    static void SetJoystickControls(bool enabled);
    static bool KeyboardControls();
    static bool JoystickControls();
    static bool HasKeyboardOrJoystick();

    // The engine's named button went down this frame; turns keyboard mode on.
    static bool GetButtonDown(const std::string& buttonName);
    static bool GetButtonUp(const std::string& buttonName);
    // The axis truncated towards zero (only a full deflection counts), once:
    // while it stays at that step every further read answers 0, until it
    // returns to 0 or changes.
    static int GetAxis(const std::string& axisName);
    // The d-pad axes "DPad1" and "DPad2" as one step (x right, y up; a
    // diagonal gives its x), once per push in the same way.
    static void GetDPad(int& x, int& y);

    static void Reset();

protected:
    void Awake() override;
    void Update() override;
};

} // namespace fw
