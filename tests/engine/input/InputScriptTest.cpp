/*
 * Input scripts are text lines that pair a frame or a time with a command. The first tests check
 * parsing: the actions produced, and errors that name source and line. The others play a script as
 * a main loop would: advance the clock, begin the input frame, take the SDL events now due and
 * hand them to Input, whose state is then compared frame by frame.
 */
#include "engine/input/InputScript.h"
#include "engine/app/Time.h"
#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <array>

#include <fstream>

namespace {

using engine::Input;
using engine::InputScript;

TEST(InputScriptTest, ParsesFramesTimesAndCommands)
{
    // Ten lines give eight actions, since the comment and the blank line are skipped. A trailing s
    // makes the first field a time in seconds instead of a frame number. Key names may contain
    // spaces, as in Left Shift.
    const auto script = InputScript::Parse("# a drag\n"
                                           "\n"
                                           "3 press 100 200\n"
                                           "4 move 150.5 200\n"
                                           "0.5s release 150 200\n"
                                           "6 touch-down 2 10 20\n"
                                           "7 key-down Left Shift\n"
                                           "8 button Submit\n"
                                           "9 wheel 0 -1\n"
                                           "10 quit\n",
                                           "drag.txt");
    const auto& a = script.Actions();
    ASSERT_EQ(a.size(), 8u);
    EXPECT_EQ(a[0].frame, 3);
    EXPECT_EQ(a[0].command, InputScript::ECommand::Press);
    EXPECT_FLOAT_EQ(a[1].x, 150.5f);
    EXPECT_TRUE(a[2].atTime);
    EXPECT_DOUBLE_EQ(a[2].time, 0.5);
    EXPECT_EQ(a[3].touchId, 2);
    EXPECT_EQ(a[4].key, SDLK_LSHIFT);
    EXPECT_EQ(a[5].key, SDLK_RETURN);
    // A button command stands for its key, here Return, and has no matching release line, so the
    // action is marked to release itself.
    EXPECT_TRUE(a[5].autoRelease);
    EXPECT_EQ(a[7].command, InputScript::ECommand::Quit);
}

TEST(InputScriptTest, BadLinesNameTheSourceAndLine)
{
    struct Case {
        const char* text;
        const char* fragment;
    };
    // Frame 0 is refused because frames count from 1. The text nan is refused too, although
    // standard number parsing accepts it.
    for (const Case& c : {Case{"1 jump 1 2", "unknown command 'jump'"}, Case{"x press 1 2", "bad frame 'x'"},
                          Case{"0 press 1 2", "bad frame '0'"}, Case{"-1s press 1 2", "bad time"},
                          Case{"1 press 1", "takes 2 arguments, not 1"}, Case{"1 press 1 y", "bad numbers"},
                          Case{"1 press 1 nan", "bad numbers"}, Case{"1 key-down Nope", "unknown key 'Nope'"},
                          Case{"1 button Fire", "unknown button 'Fire'"}, Case{"1 touch-down a 1 2", "bad touch id"},
                          Case{"1", "missing command"}, Case{"1 key-up", "missing name"}}) {
        try {
            InputScript::Parse(std::string("# header\n") + c.text, "s.txt");
            // Reached only if Parse did not throw.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::DataError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("s.txt:2: "), std::string::npos) << what;
            EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
        }
    }
    EXPECT_THROW(InputScript::Load("/nonexistent/script.txt"), engine::DataError);
}

TEST(InputScriptTest, InjectedEventsProducePointerDownAndUpOnTheirFrames)
{
    // Frames last 0.02 s, so the release at 0.06 s falls in frame 3, together with the move.
    // Submit goes down in frame 4 and comes up by itself in frame 5.
    auto script = InputScript::Parse("2 press 100 50\n3 move 300 60\n0.06s release 300 60\n4 button Submit\n");
    const InputScript::Output out{1280, 720, 1.0f, 1.0f};
    engine::Time::SetFixedFrameTime(0.02f);
    struct Seen {
        bool down, held, up, submitDown, submitUp;
        float x;
    };
    std::vector<Seen> frames;
    for (int i = 0; i < 6; ++i) {
        engine::Time::Advance();
        Input::BeginFrame();
        for (const SDL_Event& e :
             script.TakeDue(engine::Time::FrameCount(), engine::Time::TimeSinceStartAsDouble(), out)) {
            Input::HandleEvent(e);
        }
        // Sampled after the events of the frame, so frames[i] holds the state for script frame i +
        // 1.
        frames.push_back({Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp(),
                          Input::GetButtonDown("Submit"), Input::GetButtonUp("Submit"), Input::PointerPosition().x});
    }
    // Frame 1 nothing; 2 press; 3 held and moved; 3 is also 0.06 s: release.
    EXPECT_FALSE(frames[0].down);
    EXPECT_TRUE(frames[1].down);
    EXPECT_FLOAT_EQ(frames[1].x, 100);
    EXPECT_TRUE(frames[2].up);
    EXPECT_FLOAT_EQ(frames[2].x, 300);
    EXPECT_FALSE(frames[2].held);
    EXPECT_TRUE(frames[3].submitDown);
    EXPECT_TRUE(frames[4].submitUp);
    EXPECT_TRUE(script.Finished());
}

TEST(InputScriptTest, TheRightButtonIsPressedAndReleasedWithoutThePointer)
{
    auto script = InputScript::Parse("1 right-press 40 30\n3 right-release 80 30\n");
    const InputScript::Output out{1280, 720, 1.0f, 1.0f};
    engine::Time::SetFixedFrameTime(0.02f);
    std::vector<std::array<bool, 4>> frames;
    for (int i = 0; i < 4; ++i) {
        engine::Time::Advance();
        Input::BeginFrame();
        for (const SDL_Event& e :
             script.TakeDue(engine::Time::FrameCount(), engine::Time::TimeSinceStartAsDouble(), out)) {
            Input::HandleEvent(e);
        }
        // Mouse button 1 is the right one. The last column must stay false, because the pointer
        // follows the left button.
        frames.push_back(
            {Input::GetMouseButtonDown(1), Input::GetMouseButton(1), Input::GetMouseButtonUp(1), Input::GetPointer()});
    }
    EXPECT_EQ(frames[0], (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(frames[1], (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(frames[2], (std::array<bool, 4>{false, false, true, false}));
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 80.0f);
}

TEST(InputScriptTest, TouchesArePlacedInOutputPixels)
{
    // SDL gives touch positions as fractions of the window, so 640 of 1280 travels as 0.5 and
    // Input multiplies it back by its own output size. The two sizes must therefore agree, or the
    // touch lands elsewhere. The small tolerance allows for rounding on the way.
    auto script = InputScript::Parse("1 touch-down 4 640 360\n");
    const InputScript::Output out{1280, 720, 1.0f, 1.0f};
    Input::SetOutputSize(1280, 720);
    Input::BeginFrame();
    for (const SDL_Event& e : script.TakeDue(1, 0.0, out)) {
        Input::HandleEvent(e);
    }
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_NEAR(Input::PointerPosition().x, 640, 1e-3);
    EXPECT_NEAR(Input::PointerPosition().y, 360, 1e-3);
    EXPECT_TRUE(Input::GetPointerDown());
}

} // namespace
