#pragma once

#include "engine/core/MathTypes.h"
#include "engine/input/Touch.h"

#include <SDL_events.h>
#include <SDL_keycode.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The input state of the current frame, read by components as Input::...
// The application calls BeginFrame() at the start of each frame and then
// HandleEvent() for every SDL event of the frame; scripted runs inject their
// events through the same HandleEvent, so both paths behave alike.
//
// Positions are output pixels (the renderer's output size, which differs from
// the window size on HiDPI screens), x right and y down.
// - Pointer: mouse button 0, or the first touch (a touch is reported as that
//   button; mouse events that SDL synthesises from touches are ignored).
// - Keys by SDL keycode or by SDL key name ("Space", "Return", "Left", "A").
// - Named buttons "Left", "Right", "Up", "Down", "Submit", "Cancel" and axes
//   "Horizontal", "Vertical", "DPad1", "DPad2" from the keyboard (arrows,
//   WASD, Return and keypad Enter; Cancel: Backspace) and SDL game
//   controllers (d-pad, left stick, A, B).
//   An unknown name fails with KeyNotFoundError.
// Class-wide, reset by engine::ClassWide::ResetAll(). Never changes anything
// outside the input state.
class Input {
public:
    static constexpr int MAX_MOUSE_BUTTONS = 5;

    // Starts a new frame: this frame's down/up flags, wheel and touch phases
    // are cleared, ended touches dropped.
    static void BeginFrame();
    static void HandleEvent(const SDL_Event& event);
    // Output pixels per window unit (HiDPI), applied to mouse coordinates.
    static void SetPixelScale(float x, float y);
    // The output size in pixels, used to place touches (SDL gives them as
    // fractions of the window).
    static void SetOutputSize(int width, int height);

    // Pointer: mouse button 0 or the first touch.
    static Vector2 PointerPosition();
    static bool GetPointer();
    static bool GetPointerDown();
    static bool GetPointerUp();

    // Mouse buttons: 0 left, 1 right, 2 middle, 3 and 4 the extra buttons.
    // Button 0 includes the first touch.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    // Wheel movement this frame (x right, y away from the user).
    static Vector2 MouseScrollDelta();

    static int TouchCount();
    static const std::vector<Touch>& Touches();
    // Fails with IndexOutOfRangeError past the last touch.
    static const Touch& GetTouch(int index);

    static bool GetKey(SDL_Keycode key);
    static bool GetKeyDown(SDL_Keycode key);
    static bool GetKeyUp(SDL_Keycode key);
    static bool GetKey(const std::string& keyName);
    static bool GetKeyDown(const std::string& keyName);
    static bool GetKeyUp(const std::string& keyName);
    // SDLK_UNKNOWN for a name SDL does not know.
    static SDL_Keycode KeyFromName(const std::string& keyName);

    static bool GetButton(const std::string& buttonName);
    static bool GetButtonDown(const std::string& buttonName);
    static bool GetButtonUp(const std::string& buttonName);
    // -1..1; "Vertical" and "DPad2" are positive upwards.
    static float GetAxis(const std::string& axisName);
    static float GetAxisRaw(const std::string& axisName);
    // The key that stands for a named button in scripts ("Submit" → Return).
    static SDL_Keycode KeyForButton(const std::string& buttonName);

    // Names of the connected game controllers, in connection order.
    static std::vector<std::string> GetJoystickNames();

    // The UI layer answers whether a screen point lies over one of its
    // elements; without an answerer nothing is over the UI.
    static void SetPointerOverUIQuery(std::function<bool(Vector2 screenPosition)> query);
    static bool IsPointerOverUI();
    static bool IsPointOverUI(Vector2 screenPosition);

    static void Reset();
};

} // namespace engine
