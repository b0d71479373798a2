/*
 * SDL events are built by hand and fed to the static Input, and its answers are checked between
 * calls of BeginFrame. That call marks the frame border: presses, releases and wheel movement last
 * until it, while held keys, buttons and touches carry over. The tests cover the mouse, touches,
 * keys, named buttons and axes, and the pointer-over-UI query.
 */
#include "engine/input/Input.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

namespace {

using engine::Input;

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the fields must be written through the member that matches the
    // type; motion and button events are laid out differently.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
    }
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    // The coordinates that follow are fractions from 0 to 1, not pixels; Input scales them by the
    // output size.
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode k, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Pad(Uint32 type, SDL_JoystickID id, Uint8 button)
{
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = id;
    e.cbutton.button = button;
    return e;
}

TEST(InputTest, MousePointerDownHeldUpAcrossFrames)
{
    Input::SetPixelScale(2, 2); // HiDPI: window units are two output pixels
    Input::BeginFrame();
    // Window position (10, 20) becomes (20, 40) with the scale of 2 set above.
    Input::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::PointerPosition(), (engine::Vector2{20, 40}));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The button is still held, and a move alone updates the pointer: (30, 5) becomes (60, 10).
    Input::HandleEvent(Mouse(SDL_MOUSEMOTION, 30, 5));
    EXPECT_EQ(Input::PointerPosition(), (engine::Vector2{60, 10}));
    Input::BeginFrame();
    Input::HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 30, 5));
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetPointerUp());
}

TEST(InputTest, FirstTouchIsThePointerAndEveryTouchIsListed)
{
    Input::SetOutputSize(1000, 500);
    Input::BeginFrame();
    // On a 1000 by 500 output, 0.1 and 0.2 come to (100, 100). This first touch also counts as the
    // left mouse button, as GetMouseButtonDown(0) confirms.
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.2f));
    // SDL's mouse copy of the touch is ignored.
    Input::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 900, 400, SDL_TOUCH_MOUSEID));
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::PointerPosition(), (engine::Vector2{100, 100}));
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 9);
    EXPECT_EQ(Input::GetTouch(1).phase, engine::ETouchPhase::Began);

    Input::BeginFrame();
    // From 0.5 to 0.6 of the width is 500 to 600 pixels, so the delta is (100, 0), while the start
    // stays at (500, 250). Finger 7 sent nothing in this frame and is therefore Stationary.
    Input::HandleEvent(Finger(SDL_FINGERMOTION, 9, 0.6f, 0.5f));
    EXPECT_EQ(Input::GetTouch(0).phase, engine::ETouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, engine::ETouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (engine::Vector2{100, 0}));
    EXPECT_EQ(Input::GetTouch(1).startPosition, (engine::Vector2{500, 250}));
    // The second finger lifting does not release the pointer.
    Input::HandleEvent(Finger(SDL_FINGERUP, 9, 0.6f, 0.5f));
    EXPECT_FALSE(Input::GetPointerUp());
    EXPECT_TRUE(Input::GetPointer());

    Input::BeginFrame();
    // The finger lifted in the last frame leaves the list at the frame border.
    EXPECT_EQ(Input::TouchCount(), 1);
    // The lift carries a position of its own, and the pointer takes it: 0.2 and 0.2 come to (200,
    // 100).
    Input::HandleEvent(Finger(SDL_FINGERUP, 7, 0.2f, 0.2f));
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::PointerPosition(), (engine::Vector2{200, 100}));
    EXPECT_THROW(Input::GetTouch(5), engine::IndexOutOfRangeError);
}

TEST(InputTest, KeysByCodeAndNameIgnoringRepeats)
{
    Input::BeginFrame();
    Input::HandleEvent(Key(SDL_KEYDOWN, SDLK_SPACE));
    EXPECT_TRUE(Input::GetKeyDown(SDLK_SPACE));
    EXPECT_TRUE(Input::GetKey("Space"));
    Input::BeginFrame();
    // The operating system repeats a held key. Such an event must not look like a new press, yet
    // the key stays held. The lower-case name below shows that case is ignored.
    Input::HandleEvent(Key(SDL_KEYDOWN, SDLK_SPACE, 1));
    EXPECT_FALSE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey(SDLK_SPACE));
    Input::HandleEvent(Key(SDL_KEYUP, SDLK_SPACE));
    EXPECT_TRUE(Input::GetKeyUp("Space"));
    EXPECT_FALSE(Input::GetKey("Space"));
    EXPECT_THROW(Input::GetKey("NoSuchKey"), engine::KeyNotFoundError);
}

TEST(InputTest, NamedButtonsAndAxesFromKeysAndControllers)
{
    Input::BeginFrame();
    Input::HandleEvent(Key(SDL_KEYDOWN, SDLK_a));
    Input::HandleEvent(Key(SDL_KEYDOWN, SDLK_RETURN));
    EXPECT_TRUE(Input::GetButtonDown("Left"));
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("DPad1"), 0.0f); // WASD is not the d-pad
    Input::BeginFrame();
    Input::HandleEvent(Key(SDL_KEYUP, SDLK_a));
    EXPECT_TRUE(Input::GetButtonUp("Left"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    Input::HandleEvent(Pad(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_DPAD_UP));
    EXPECT_TRUE(Input::GetButtonDown("Up"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("DPad2"), 1.0f);
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.which = 3;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The largest value a stick axis can report, which maps to exactly 1. Pushing the stick also
    // presses the Right button, for one frame as a press and afterwards as held, with no further
    // event.
    stick.caxis.value = 32767;
    Input::HandleEvent(stick);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_TRUE(Input::GetButtonDown("Right"));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetButtonDown("Right"));
    EXPECT_TRUE(Input::GetButton("Right"));
    // Cancel is Backspace or the pad's B, never Escape (the back key).
    Input::HandleEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_FALSE(Input::GetButtonDown("Cancel"));
    Input::HandleEvent(Pad(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_B));
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    Input::BeginFrame();
    // The pad's B was never released, so Cancel is still held. A new press from a second source
    // counts as a press all the same.
    Input::HandleEvent(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    EXPECT_EQ(Input::KeyForButton("Cancel"), SDLK_BACKSPACE);
    // Pad 3 sent several events but is listed once, and no device-added event was sent for it
    // here.
    EXPECT_EQ(Input::GetJoystickNames().size(), 1u);
    // Unknown button and axis names throw rather than read as released or zero, so a misspelt name
    // shows up at once.
    EXPECT_THROW(Input::GetButton("Fire1"), engine::KeyNotFoundError);
    EXPECT_THROW(Input::GetAxis("Mouse X"), engine::KeyNotFoundError);
}

TEST(InputTest, WheelAndPointerOverUi)
{
    Input::BeginFrame();
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    Input::HandleEvent(wheel);
    EXPECT_EQ(Input::MouseScrollDelta(), (engine::Vector2{0, 2}));
    Input::BeginFrame();
    EXPECT_EQ(Input::MouseScrollDelta(), (engine::Vector2{0, 0}));

    EXPECT_FALSE(Input::IsPointerOverUI());
    // The query receives the pointer position and is asked anew after each move: y = 10 is over
    // the UI, y = 80 is not. It captures nothing, so it does not depend on locals of this test.
    Input::SetPointerOverUIQuery([](engine::Vector2 p) { return p.y < 50; });
    Input::HandleEvent(Mouse(SDL_MOUSEMOTION, 10, 10));
    EXPECT_TRUE(Input::IsPointerOverUI());
    Input::HandleEvent(Mouse(SDL_MOUSEMOTION, 10, 80));
    EXPECT_FALSE(Input::IsPointerOverUI());
}

} // namespace
