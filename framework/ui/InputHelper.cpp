/*
 * Wraps the engine's input for the menus around one shared state: the two mode flags and the last
 * step of each axis. Axis and d-pad reads go through OneShot, so reading uses the step up and a
 * second reader in the same frame gets 0. A named button press sets the keyboard flag, and the
 * component polls for the joystick one.
 */
#include "framework/ui/InputHelper.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <map>

namespace fw {

namespace {

struct State {
    bool keyboardControls = false;
    bool joystickControls = false;
    // The last step reported per axis name ("DPad" for the d-pad's code).
    std::map<std::string, int> needReset;
};

State& S()
{
    static State state;
    return state;
}

const bool registered = engine::ClassWide::Register("InputHelper", [] { InputHelper::Reset(); });

void Store(bool& flag, bool value, const char* what)
{
    // Update calls this every frame, so only a change is logged.
    if (flag == value) {
        return;
    }
    engine::Log::Info(std::string(what) + (value ? "True" : "False"));
    flag = value;
}

// A step is reported once: the same non-zero value read again answers 0.
int OneShot(const std::string& name, int value)
{
    // A name's first read is stored and returned as it is. Reads of 1, 1, 0, 1 answer 1, 0, 0, 1,
    // and -1 straight after 1 counts as a new step.
    auto [it, added] = S().needReset.try_emplace(name, value);
    if (!added) {
        if (value != 0 && it->second == value) {
            return 0;
        }
        it->second = value;
    }
    return value;
}

} // namespace

void InputHelper::SetKeyboardControls(bool enabled)
{
    Store(S().keyboardControls, enabled, "Keyboard controls enabled: ");
}

void InputHelper::SetJoystickControls(bool enabled)
{
    Store(S().joystickControls, enabled, "Joystick controls enabled: ");
}

bool InputHelper::KeyboardControls()
{
    return S().keyboardControls;
}

bool InputHelper::JoystickControls()
{
    return S().joystickControls;
}

bool InputHelper::HasKeyboardOrJoystick()
{
    return S().keyboardControls || S().joystickControls;
}

bool InputHelper::GetButtonDown(const std::string& buttonName)
{
    const bool down = engine::Input::GetButtonDown(buttonName);
    if (down) {
        // Set before the caller acts on the press, so a selection made in the same frame already
        // sees keyboard mode.
        SetKeyboardControls(true);
    }
    return down;
}

bool InputHelper::GetButtonUp(const std::string& buttonName)
{
    return engine::Input::GetButtonUp(buttonName);
}

int InputHelper::GetAxis(const std::string& axisName)
{
    return OneShot(axisName, static_cast<int>(engine::Input::GetAxis(axisName)));
}

void InputHelper::GetDPad(int& x, int& y)
{
    const int p1 = static_cast<int>(engine::Input::GetAxis("DPad1"));
    const int p2 = static_cast<int>(engine::Input::GetAxis("DPad2"));
    // The engine's d-pad axes are the cross's horizontal and vertical; a
    // diagonal counts as its horizontal half, so one push is one step.
    const auto sign = [](int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
    x = sign(p1);
    y = x == 0 ? sign(p2) : 0;
    // Both axes share one code: right is 10, left -10, up 1, down -1. Rolling from right to up
    // changes 10 to 1 and so gives a new step without passing the centre.
    if (OneShot("DPad", 10 * x + y) == 0) {
        x = 0;
        y = 0;
    }
}

void InputHelper::Reset()
{
    // The stored steps go too, so an axis still held gives its step again on the next read.
    S() = State{};
}

void InputHelper::Awake()
{
    SetJoystickControls(!engine::Input::GetJoystickNames().empty());
}

void InputHelper::Update()
{
    SetJoystickControls(!engine::Input::GetJoystickNames().empty());
}

} // namespace fw
