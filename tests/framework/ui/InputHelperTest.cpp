/*
 * Checks that InputHelper turns held axes and D-pad directions into single steps, and that
 * pressing a named button switches keyboard mode on. The tests build SDL events by hand and pass
 * them to engine::Input, then read InputHelper. A frame begins with BeginFrame, and events handled
 * after it show up in the reads that follow. Both classes are used through static calls and
 * remember earlier frames, so a row in a frame table depends on the rows before it.
 */
#include "framework/ui/InputHelper.h"

#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <SDL_events.h>

#include <vector>

// One-shot steps from the engine's axes, and the keyboard and joystick mode.
namespace {

using engine::Input;
using fw::InputHelper;

// The device number 7 is the same as in PadButton, so stick and button events appear to come from
// one controller.
SDL_Event Stick(Uint8 axis, Sint16 value)
{
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 7;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

SDL_Event PadButton(Uint32 type, Uint8 button)
{
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = 7;
    e.cbutton.button = button;
    return e;
}

// Only the key code is filled in; the scancode stays zero.
SDL_Event Key(Uint32 type, SDL_Keycode key)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

// A frame's events, then the helper's read of the horizontal axis.
int HorizontalAfter(std::initializer_list<SDL_Event> events)
{
    Input::BeginFrame();
    for (const SDL_Event& e : events) {
        Input::HandleEvent(e);
    }
    return InputHelper::GetAxis("Horizontal");
}

TEST(InputHelperTest, AFullDeflectionIsOneStepUntilTheAxisReturnsOrChanges)
{
    constexpr Sint16 FULL = 32767;
    constexpr Sint16 LEFT = -32768;
    struct Frame {
        std::vector<SDL_Event> events;
        int expected;
        const char* what;
    };
    // The order of the rows is part of the test. 20000 is about 0.61 of the full 32767 and gives
    // no step, while going from full right to full left steps again without passing through the
    // middle.
    const std::vector<Frame> frames = {
        {{Stick(SDL_CONTROLLER_AXIS_LEFTX, 20000)}, 0, "a partial push counts for nothing"},
        {{Stick(SDL_CONTROLLER_AXIS_LEFTX, FULL)}, 1, "full right: one step"},
        {{}, 0, "held: nothing more"},
        {{}, 0, "still held"},
        {{Stick(SDL_CONTROLLER_AXIS_LEFTX, LEFT)}, -1, "straight over to the left: a step that way"},
        {{Stick(SDL_CONTROLLER_AXIS_LEFTX, 0)}, 0, "let go"},
        {{Stick(SDL_CONTROLLER_AXIS_LEFTX, LEFT)}, -1, "pushed again: one more step"},
        {{Stick(SDL_CONTROLLER_AXIS_LEFTX, 0), Key(SDL_KEYDOWN, SDLK_RIGHT)}, 1, "the arrow key reads the same axis"},
        {{}, 0, "the key held"},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(frames[i].what);
        Input::BeginFrame();
        for (const SDL_Event& e : frames[i].events) {
            Input::HandleEvent(e);
        }
        EXPECT_EQ(InputHelper::GetAxis("Horizontal"), frames[i].expected) << "frame " << i;
    }
}

TEST(InputHelperTest, EachAxisKeepsItsOwnStep)
{
    Input::BeginFrame();
    Input::HandleEvent(Key(SDL_KEYDOWN, SDLK_RIGHT));
    Input::HandleEvent(Key(SDL_KEYDOWN, SDLK_UP));
    EXPECT_EQ(InputHelper::GetAxis("Horizontal"), 1);
    EXPECT_EQ(InputHelper::GetAxis("Vertical"), 1) << "one axis's step does not use up another's";
    // Right is still held in this new frame, so its step is already used up.
    EXPECT_EQ(HorizontalAfter({}), 0);
}

TEST(InputHelperTest, TheDPadStepsOncePerPushAndADiagonalCountsAsItsHorizontal)
{
    struct Frame {
        std::vector<SDL_Event> events;
        int x, y;
        const char* what;
    };
    // A diagonal reports only its horizontal part, (1, 0) for right and up. When right is let go
    // the direction becomes (0, 1), which counts as a new push although up was held all along.
    const std::vector<Frame> frames = {
        {{PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
          PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP)},
         1,
         0,
         "DPad1 = 1, DPad2 = 1: right"},
        {{}, 0, 0, "held: nothing more"},
        {{PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}, 0, 1, "right let go, up stays: up"},
        {{PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP)}, 0, 0, "let go"},
        {{PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN)}, 0, -1, "down"},
        {{PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
          PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT)},
         -1,
         0,
         "left"},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(frames[i].what);
        Input::BeginFrame();
        for (const SDL_Event& e : frames[i].events) {
            Input::HandleEvent(e);
        }
        // 9 is no valid direction, so the checks fail if GetDPad leaves either value unwritten.
        int x = 9;
        int y = 9;
        InputHelper::GetDPad(x, y);
        EXPECT_EQ(x, frames[i].x);
        EXPECT_EQ(y, frames[i].y);
    }
}

TEST(InputHelperTest, ANamedButtonTurnsKeyboardModeOnForGood)
{
    // Needs a state in which no named button has been pressed yet, because keyboard mode stays on
    // once set.
    EXPECT_FALSE(InputHelper::HasKeyboardOrJoystick());
    Input::BeginFrame();
    EXPECT_FALSE(InputHelper::GetButtonDown("Down"));
    EXPECT_FALSE(InputHelper::HasKeyboardOrJoystick()) << "only a press counts";
    Input::HandleEvent(Key(SDL_KEYDOWN, SDLK_DOWN));
    EXPECT_TRUE(InputHelper::GetButtonDown("Down"));
    EXPECT_TRUE(InputHelper::KeyboardControls());
    // The release goes into a frame of its own, apart from the press.
    Input::BeginFrame();
    Input::HandleEvent(Key(SDL_KEYUP, SDLK_DOWN));
    EXPECT_TRUE(InputHelper::GetButtonUp("Down"));
    Input::BeginFrame();
    EXPECT_TRUE(InputHelper::HasKeyboardOrJoystick()) << "nothing turns keyboard mode off";
    // A key press turns on keyboard mode alone; joystick mode is a separate state.
    EXPECT_FALSE(InputHelper::JoystickControls());
}

} // namespace
