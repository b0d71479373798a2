/*
 * Gathers SDL events into one State object and answers questions about it. BeginFrame drops what
 * belonged to the last frame, HandleEvent then records the new events, and the Get functions read
 * the result, so the order within a frame is BeginFrame, events, queries. Held sets last across
 * frames, while the down and up sets last one frame. Positions are converted to output pixels when
 * the event arrives, so the pixel scale and output size must be set before the events they apply
 * to.
 */
#include "engine/input/Input.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Errors.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_set>

namespace engine {

namespace {

constexpr float STICK_DEAD_ZONE = 0.19f;
constexpr float STICK_BUTTON_THRESHOLD = 0.5f;

// One game controller. The handle stays null for a device known only from injected events, so code
// that closes handles has to test it. The sets hold SDL button numbers, and the axes are already
// normalised.
struct Controller {
    SDL_GameController* handle = nullptr;
    std::string name;
    std::unordered_set<int> held, down, up;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
};

// These values index the key table in KeysOf and stickHeldPrevious, so a new button goes before
// NAMED_BUTTON_COUNT and needs its key list at the same place in the table.
enum ENamedButton { Left, Right, Up, Down, Submit, Cancel, NAMED_BUTTON_COUNT };

struct State {
    float pixelScaleX = 1.0f, pixelScaleY = 1.0f;
    int outputWidth = 1280, outputHeight = 720;

    Vector2 mousePosition;
    std::array<bool, Input::MAX_MOUSE_BUTTONS> mouseHeld{}, mouseDown{}, mouseUp{};
    Vector2 wheel;

    std::vector<Touch> touches;
    // The pointer follows one finger, from its touch-down until that same finger lifts. Other
    // fingers are listed in touches but do not move the pointer.
    bool pointerTouchActive = false;
    std::int64_t pointerTouchId = 0;
    bool touchPointerDown = false, touchPointerUp = false;
    Vector2 pointerPosition;

    std::unordered_set<SDL_Keycode> keysHeld, keysDown, keysUp;
    std::map<SDL_JoystickID, Controller> controllers; // by instance id, in id (connection) order
    // Which directions the sticks held when the frame began. Sticks send positions and no press
    // events, so their down and up are found by comparing with this.
    std::array<bool, NAMED_BUTTON_COUNT> stickHeldPrevious{};

    std::function<bool(Vector2)> overUI;
};

State& S()
{
    // Built on first use, so it exists whenever it is asked for, whatever the order in which
    // source files initialise their statics.
    static State state;
    return state;
}

// Runs during static initialisation and exists for its side effect: it hands Reset to the
// class-wide registry.
const bool registered = ClassWide::Register("Input", [] { Input::Reset(); });

int ButtonIndex(const std::string& name)
{
    static const std::map<std::string, int> names = {{"Left", Left}, {"Right", Right},   {"Up", Up},
                                                     {"Down", Down}, {"Submit", Submit}, {"Cancel", Cancel}};
    auto it = names.find(name);
    if (it == names.end()) {
        throw KeyNotFoundError("Input button '" + name + "' is not set up");
    }
    return it->second;
}

const std::vector<SDL_Keycode>& KeysOf(int button)
{
    // The rows follow the order of ENamedButton. The first key of a row is the one KeyForButton
    // returns, so the order within a row matters too.
    static const std::array<std::vector<SDL_Keycode>, NAMED_BUTTON_COUNT> keys = {{
        {SDLK_LEFT, SDLK_a},
        {SDLK_RIGHT, SDLK_d},
        {SDLK_UP, SDLK_w},
        {SDLK_DOWN, SDLK_s},
        // Not Space: the battle pauses on it, and a menu button must not be
        // clicked by the key that opened or closed the pause.
        {SDLK_RETURN, SDLK_KP_ENTER},
        // Not Escape: Escape is the game's back and pause key.
        {SDLK_BACKSPACE},
    }};
    return keys[static_cast<std::size_t>(button)];
}

int PadButtonOf(int button)
{
    switch (button) {
    case Left:
        return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case Right:
        return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    case Up:
        return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case Down:
        return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case Cancel:
        return SDL_CONTROLLER_BUTTON_B;
    // Submit lands here.
    default:
        return SDL_CONTROLLER_BUTTON_A;
    }
}

bool StickHeld(int button)
{
    for (const auto& [id, c] : S().controllers) {
        const float x = c.axes[SDL_CONTROLLER_AXIS_LEFTX];
        const float y = c.axes[SDL_CONTROLLER_AXIS_LEFTY];
        // SDL's stick y axis grows downwards, so Up is the negative side. Submit and Cancel match
        // no case and give false.
        if ((button == Left && x < -STICK_BUTTON_THRESHOLD) || (button == Right && x > STICK_BUTTON_THRESHOLD) ||
            (button == Up && y < -STICK_BUTTON_THRESHOLD) || (button == Down && y > STICK_BUTTON_THRESHOLD)) {
            return true;
        }
    }
    return false;
}

bool AnyKey(const std::unordered_set<SDL_Keycode>& set, int button)
{
    for (SDL_Keycode k : KeysOf(button)) {
        if (set.contains(k)) {
            return true;
        }
    }
    return false;
}

// The member pointer chooses which set to search, so held, down and up share this one loop.
bool AnyPad(int button, std::unordered_set<int> Controller::*set)
{
    const int padButton = PadButtonOf(button);
    for (const auto& [id, c] : S().controllers) {
        if ((c.*set).contains(padButton)) {
            return true;
        }
    }
    return false;
}

float NormaliseAxis(Sint16 value)
{
    // The range of Sint16 is lopsided: -32768 / 32767 is slightly below -1 and is cut to -1.
    const float v = std::max(-1.0f, static_cast<float>(value) / 32767.0f);
    // Values past the dead zone are not rescaled: 6000 gives about 0.18 and becomes 0, while 7000
    // stays at about 0.21.
    return std::fabs(v) < STICK_DEAD_ZONE ? 0.0f : v;
}

Controller& ControllerFor(SDL_JoystickID id)
{
    // Creates an empty entry for an unknown id, so button and axis events work for a controller
    // that was never opened.
    return S().controllers[id];
}

void OpenController(int deviceIndex)
{
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (handle == nullptr) {
        // An injected device that does not exist: remember it by the number.
        ControllerFor(static_cast<SDL_JoystickID>(deviceIndex));
        return;
    }
    // The device index is just a position in SDL's current list. Later events name the controller
    // by its instance id, so that is the key used for the map.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    Controller& c = ControllerFor(id);
    c.handle = handle;
    const char* name = SDL_GameControllerName(handle);
    c.name = name != nullptr ? name : "";
}

void CloseController(SDL_JoystickID id)
{
    auto it = S().controllers.find(id);
    if (it == S().controllers.end()) {
        return;
    }
    // A handle may be closed only while the controller subsystem is running; once SDL has shut it
    // down, the pointer must not be used.
    if (it->second.handle != nullptr && SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        SDL_GameControllerClose(it->second.handle);
    }
    S().controllers.erase(it);
}

// Returns a pointer into the touches vector, or null for an unknown finger. Adding or erasing a
// touch can make the pointer invalid.
Touch* FindTouch(std::int64_t id)
{
    for (Touch& t : S().touches) {
        if (t.fingerId == id) {
            return &t;
        }
    }
    return nullptr;
}

void HandleFinger(const SDL_TouchFingerEvent& e, Uint32 type)
{
    State& s = S();
    // SDL gives touch positions as fractions of the window: x = 0.5 on an output 1280 wide becomes
    // 640.
    const Vector2 p{e.x * static_cast<float>(s.outputWidth), e.y * static_cast<float>(s.outputHeight)};
    const auto id = static_cast<std::int64_t>(e.fingerId);
    Touch* t = FindTouch(id);
    if (type == SDL_FINGERDOWN) {
        if (t == nullptr) {
            s.touches.push_back(Touch{id, p, p, {}, ETouchPhase::Began});
            // The push may have moved the vector's storage, so the pointer is taken afresh.
            t = &s.touches.back();
        } else {
            t->position = t->startPosition = p;
            t->deltaPosition = {};
            t->phase = ETouchPhase::Began;
        }
        if (!s.pointerTouchActive) {
            s.pointerTouchActive = true;
            s.pointerTouchId = id;
            s.touchPointerDown = true;
            s.pointerPosition = p;
        }
        return;
    }
    if (t == nullptr) {
        return;
    }
    // Several motions in one frame add up: moves of 3 and then 4 pixels give a delta of 7. The
    // delta must be taken before the position is overwritten.
    t->deltaPosition += p - t->position;
    t->position = p;
    if (type == SDL_FINGERMOTION) {
        // A finger that lands and moves within one frame stays Began, so readers who look once a
        // frame do not miss its start.
        if (t->phase != ETouchPhase::Began) {
            t->phase = ETouchPhase::Moved;
        }
    } else {
        t->phase = ETouchPhase::Ended;
    }
    if (s.pointerTouchActive && s.pointerTouchId == id) {
        // The place of the lift is stored as well, so PointerPosition on the release frame tells
        // where the finger left the screen.
        s.pointerPosition = p;
        if (type == SDL_FINGERUP) {
            s.pointerTouchActive = false;
            s.touchPointerUp = true;
        }
    }
}

// Maps to the numbering of Input, in which right is 1 and middle is 2; SDL numbers them the other
// way round. Other buttons give -1, which HandleEvent ignores.
int MouseIndex(Uint8 sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        return -1;
    }
}

bool ValidMouse(int button)
{
    return button >= 0 && button < Input::MAX_MOUSE_BUTTONS;
}

} // namespace

void Input::BeginFrame()
{
    State& s = S();
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.wheel = {};
    s.touchPointerDown = s.touchPointerUp = false;
    // A lifted finger stays in the list for the rest of its frame, so that its Ended phase can be
    // read, and is dropped here.
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == ETouchPhase::Ended || t.phase == ETouchPhase::Canceled; });
    for (Touch& t : s.touches) {
        // A finger that sends no event this frame keeps this phase, since SDL reports a resting
        // finger by silence.
        t.phase = ETouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.keysDown.clear();
    s.keysUp.clear();
    for (auto& [id, c] : s.controllers) {
        c.down.clear();
        c.up.clear();
    }
    for (int b = 0; b < NAMED_BUTTON_COUNT; ++b) {
        // Must run before the frame's axis events, while the axes still hold the values the last
        // frame ended with. A stick pushed from 0 to 0.8 this frame then reads as newly down.
        s.stickHeldPrevious[static_cast<std::size_t>(b)] = StickHeld(b);
    }
}

void Input::HandleEvent(const SDL_Event& event)
{
    State& s = S();
    switch (event.type) {
    case SDL_MOUSEMOTION:
        // SDL also sends touches as mouse events. They are skipped because HandleFinger already
        // handles the touch, and it would otherwise count twice.
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        s.mousePosition = {static_cast<float>(event.motion.x) * s.pixelScaleX,
                           static_cast<float>(event.motion.y) * s.pixelScaleY};
        if (!s.pointerTouchActive) {
            s.pointerPosition = s.mousePosition;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        const int b = MouseIndex(event.button.button);
        if (b < 0) {
            break;
        }
        s.mousePosition = {static_cast<float>(event.button.x) * s.pixelScaleX,
                           static_cast<float>(event.button.y) * s.pixelScaleY};
        if (!s.pointerTouchActive) {
            s.pointerPosition = s.mousePosition;
        }
        const auto i = static_cast<std::size_t>(b);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            // A second down event without an up between them is no new press, but a press already
            // recorded this frame is kept. A click that starts and ends within one frame leaves
            // both mouseDown and mouseUp set.
            s.mouseDown[i] = !s.mouseHeld[i] || s.mouseDown[i];
            s.mouseHeld[i] = true;
        } else if (s.mouseHeld[i]) {
            s.mouseHeld[i] = false;
            s.mouseUp[i] = true;
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        // Flipped devices report the opposite sign, so a y of 2 is added as -2. Events within a
        // frame are summed.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        s.wheel += Vector2{static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)} * flip;
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(event.tfinger, event.type);
        break;
    case SDL_KEYDOWN:
        // Both tests keep a held key from counting as pressed again: the first drops SDL's
        // auto-repeat, the second a repeated down event.
        if (event.key.repeat == 0 && !s.keysHeld.contains(event.key.keysym.sym)) {
            s.keysHeld.insert(event.key.keysym.sym);
            s.keysDown.insert(event.key.keysym.sym);
        }
        break;
    case SDL_KEYUP:
        if (s.keysHeld.erase(event.key.keysym.sym) > 0) {
            s.keysUp.insert(event.key.keysym.sym);
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // Here SDL passes a device index, but for the removal below an instance id, which is why
        // the two functions take different numbers.
        OpenController(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN: {
        Controller& c = ControllerFor(event.cbutton.which);
        if (c.held.insert(event.cbutton.button).second) {
            c.down.insert(event.cbutton.button);
        }
        break;
    }
    case SDL_CONTROLLERBUTTONUP: {
        Controller& c = ControllerFor(event.cbutton.which);
        if (c.held.erase(event.cbutton.button) > 0) {
            c.up.insert(event.cbutton.button);
        }
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
            ControllerFor(event.caxis.which).axes[event.caxis.axis] = NormaliseAxis(event.caxis.value);
        }
        break;
    default:
        break;
    }
}

void Input::SetPixelScale(float x, float y)
{
    // Zero or negative scales fall back to 1, so that mouse positions do not collapse or mirror.
    S().pixelScaleX = x > 0.0f ? x : 1.0f;
    S().pixelScaleY = y > 0.0f ? y : 1.0f;
}

void Input::SetOutputSize(int width, int height)
{
    S().outputWidth = std::max(1, width);
    S().outputHeight = std::max(1, height);
}

Vector2 Input::PointerPosition()
{
    return S().pointerPosition;
}
bool Input::GetPointer()
{
    return S().mouseHeld[0] || S().pointerTouchActive;
}
bool Input::GetPointerDown()
{
    return S().mouseDown[0] || S().touchPointerDown;
}
bool Input::GetPointerUp()
{
    return S().mouseUp[0] || S().touchPointerUp;
}

bool Input::GetMouseButton(int button)
{
    if (button == 0) {
        return GetPointer();
    }
    return ValidMouse(button) && S().mouseHeld[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonDown(int button)
{
    if (button == 0) {
        return GetPointerDown();
    }
    return ValidMouse(button) && S().mouseDown[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonUp(int button)
{
    if (button == 0) {
        return GetPointerUp();
    }
    return ValidMouse(button) && S().mouseUp[static_cast<std::size_t>(button)];
}

Vector2 Input::MousePosition()
{
    // While a finger is the pointer, its position stands in for the mouse, matching button 0,
    // which also reports the touch.
    return S().pointerTouchActive ? S().pointerPosition : S().mousePosition;
}
Vector2 Input::MouseScrollDelta()
{
    return S().wheel;
}

int Input::TouchCount()
{
    return static_cast<int>(S().touches.size());
}
const std::vector<Touch>& Input::Touches()
{
    return S().touches;
}

const Touch& Input::GetTouch(int index)
{
    if (index < 0 || index >= TouchCount()) {
        throw IndexOutOfRangeError("Input::GetTouch(" + std::to_string(index) + "): " + std::to_string(TouchCount()) +
                                   " touches");
    }
    // The reference points into the live list and holds until that list changes, so copy the touch
    // to keep it beyond the frame.
    return S().touches[static_cast<std::size_t>(index)];
}

bool Input::GetKey(SDL_Keycode key)
{
    return S().keysHeld.contains(key);
}
bool Input::GetKeyDown(SDL_Keycode key)
{
    return S().keysDown.contains(key);
}
bool Input::GetKeyUp(SDL_Keycode key)
{
    return S().keysUp.contains(key);
}

SDL_Keycode Input::KeyFromName(const std::string& keyName)
{
    return SDL_GetKeyFromName(keyName.c_str());
}

namespace {
SDL_Keycode KnownKey(const std::string& name)
{
    const SDL_Keycode key = Input::KeyFromName(name);
    // Turns an unknown name into an error, so that a misspelt key does not simply read as not
    // pressed.
    if (key == SDLK_UNKNOWN) {
        throw KeyNotFoundError("Input key '" + name + "' is unknown");
    }
    return key;
}
} // namespace

bool Input::GetKey(const std::string& keyName)
{
    return GetKey(KnownKey(keyName));
}
bool Input::GetKeyDown(const std::string& keyName)
{
    return GetKeyDown(KnownKey(keyName));
}
bool Input::GetKeyUp(const std::string& keyName)
{
    return GetKeyUp(KnownKey(keyName));
}

bool Input::GetButton(const std::string& buttonName)
{
    const int b = ButtonIndex(buttonName);
    return AnyKey(S().keysHeld, b) || AnyPad(b, &Controller::held) || StickHeld(b);
}

bool Input::GetButtonDown(const std::string& buttonName)
{
    const int b = ButtonIndex(buttonName);
    // Down needs the stick past the threshold now and not at the start of the frame; GetButtonUp
    // tests the reverse.
    const bool stickDown = StickHeld(b) && !S().stickHeldPrevious[static_cast<std::size_t>(b)];
    return AnyKey(S().keysDown, b) || AnyPad(b, &Controller::down) || stickDown;
}

bool Input::GetButtonUp(const std::string& buttonName)
{
    const int b = ButtonIndex(buttonName);
    const bool stickUp = !StickHeld(b) && S().stickHeldPrevious[static_cast<std::size_t>(b)];
    return AnyKey(S().keysUp, b) || AnyPad(b, &Controller::up) || stickUp;
}

SDL_Keycode Input::KeyForButton(const std::string& buttonName)
{
    return KeysOf(ButtonIndex(buttonName)).front();
}

float Input::GetAxisRaw(const std::string& axisName)
{
    const State& s = S();
    auto key = [&](SDL_Keycode k) { return s.keysHeld.contains(k) ? 1.0f : 0.0f; };
    auto pad = [&](int negative, int positive) {
        float v = 0.0f;
        for (const auto& [id, c] : s.controllers) {
            // Opposite directions cancel, also across controllers. Two pads both held right add up
            // to 2, which the clamp brings back to 1.
            v += (c.held.contains(positive) ? 1.0f : 0.0f) - (c.held.contains(negative) ? 1.0f : 0.0f);
        }
        return std::clamp(v, -1.0f, 1.0f);
    };
    auto stick = [&](int axis, float sign) {
        float best = 0.0f;
        for (const auto& [id, c] : s.controllers) {
            const float v = c.axes[static_cast<std::size_t>(axis)] * sign;
            // The controller whose stick is pushed furthest wins, whatever its direction: 0.3 and
            // -0.7 give -0.7.
            best = std::fabs(v) > std::fabs(best) ? v : best;
        }
        return best;
    };
    auto strongest = [](std::initializer_list<float> values) {
        float best = 0.0f;
        for (float v : values) {
            // Sources compete and are not added: keys at 0, a stick at 0.4 and a pad at -1 give
            // -1. On equal strength the earlier value stays, so keys win over the pad.
            best = std::fabs(v) > std::fabs(best) ? v : best;
        }
        return std::clamp(best, -1.0f, 1.0f);
    };
    if (axisName == "Horizontal") {
        // Taking the larger of arrow and letter makes holding both count once; holding left and
        // right together gives 0.
        const float keys = std::max(key(SDLK_RIGHT), key(SDLK_d)) - std::max(key(SDLK_LEFT), key(SDLK_a));
        return strongest({keys, stick(SDL_CONTROLLER_AXIS_LEFTX, 1.0f),
                          pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)});
    }
    if (axisName == "Vertical") {
        const float keys = std::max(key(SDLK_UP), key(SDLK_w)) - std::max(key(SDLK_DOWN), key(SDLK_s));
        // The sign is turned because SDL's y axis grows downwards while this axis is positive
        // upwards.
        return strongest({keys, stick(SDL_CONTROLLER_AXIS_LEFTY, -1.0f),
                          pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_UP)});
    }
    if (axisName == "DPad1") {
        // The DPad axes read only the arrow keys and the d-pad, without letters or stick.
        return strongest(
            {key(SDLK_RIGHT) - key(SDLK_LEFT), pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)});
    }
    if (axisName == "DPad2") {
        return strongest(
            {key(SDLK_UP) - key(SDLK_DOWN), pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_UP)});
    }
    throw KeyNotFoundError("Input axis '" + axisName + "' is not set up");
}

// No smoothing: keys give -1, 0 or 1 at once, sticks their dead-zoned value.
float Input::GetAxis(const std::string& axisName)
{
    return GetAxisRaw(axisName);
}

std::vector<std::string> Input::GetJoystickNames()
{
    std::vector<std::string> names;
    for (const auto& [id, c] : S().controllers) {
        names.push_back(c.name);
    }
    return names;
}

void Input::SetPointerOverUIQuery(std::function<bool(Vector2)> query)
{
    S().overUI = std::move(query);
}
bool Input::IsPointerOverUI()
{
    return IsPointOverUI(S().pointerPosition);
}
bool Input::IsPointOverUI(Vector2 screenPosition)
{
    // An empty query is tested first, since calling an empty std::function throws.
    return S().overUI && S().overUI(screenPosition);
}

void Input::Reset()
{
    // Handles must be closed before the state is replaced, because the map holds the only copies
    // kept here. The replacement also returns pixel scale and output size to their defaults and
    // drops the UI query, so these have to be set again afterwards.
    for (auto& [id, c] : S().controllers) {
        if (c.handle != nullptr && SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
            SDL_GameControllerClose(c.handle);
        }
    }
    S() = State{};
}

} // namespace engine
