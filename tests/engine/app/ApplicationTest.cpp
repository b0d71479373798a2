/*
 * Runs whole engine::Application objects without a window and checks frame timing, scripted input,
 * drawing, the error exit and scene changes. Headless builds the options, the start hook fills the
 * scene, and Run plays the frames and returns an exit code. Probe notes what a component sees in
 * each frame; the tests read its notes after Run, while the application and its scene are still
 * alive.
 */
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/camera/Camera.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "support/TestEnvironment.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::Application;
using engine::RunOptions;

// Records what each frame looked like from a component's point of view.
class Probe : public engine::Component {
public:
    // Holds copies taken during Update, because time and input are global state that the next
    // frame overwrites.
    struct Frame {
        std::int64_t frame;
        float deltaTime;
        float time;
        bool pointerDown;
        bool pointerUp;
        engine::Vector2 pointer;
    };
    std::vector<Frame> frames;

protected:
    void Update() override
    {
        frames.push_back({engine::Time::FrameCount(), engine::Time::DeltaTime(), engine::Time::TimeSinceStart(),
                          engine::Input::GetPointerDown(), engine::Input::GetPointerUp(),
                          engine::Input::PointerPosition()});
    }
};

RunOptions Headless(std::int64_t frames, float frameTime)
{
    RunOptions o;
    o.headless = true;
    o.frames = frames;
    o.frameTime = frameTime;
    o.width = 320;
    o.height = 180;
    return o;
}

TEST(ApplicationTest, HeadlessRunsNFramesWithTheFixedFrameTime)
{
    Application app(Headless(5, 0.25f));
    Probe* probe = nullptr;
    // The hook is called from within Run, so probe stays null until then and is checked before it
    // is used.
    app.GetHooks().start = [&](Application& a) {
        probe = a.GetScene().CreateGameObject("probe")->AddComponent<Probe>();
    };
    ASSERT_EQ(app.Run(), 0);
    ASSERT_NE(probe, nullptr);
    ASSERT_EQ(probe->frames.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        // Components see frame numbers that start at 1, not 0.
        EXPECT_EQ(probe->frames[i].frame, static_cast<std::int64_t>(i + 1));
        // The fixed 0.25 s is clamped for the engine frame time.
        EXPECT_FLOAT_EQ(probe->frames[i].deltaTime, engine::Time::MAX_DELTA_TIME);
    }
    // The unscaled clock is not clamped: 5 frames of 0.25 s add up to 1.25 s, although each
    // deltaTime was cut to MAX_DELTA_TIME.
    EXPECT_FLOAT_EQ(static_cast<float>(engine::Time::UnscaledTimeSinceStart()), 1.25f);
    EXPECT_TRUE(app.Headless());
    EXPECT_EQ(engine::Screen::Width(), 320);
    EXPECT_EQ(engine::Screen::Height(), 180);
    EXPECT_NE(app.OutputSurface(), nullptr);
}

TEST(ApplicationTest, ScriptedInputReachesComponentsAndScreenshotIsWritten)
{
    rs::test::TempDir dir;
    const std::string scriptPath = dir.Path() + "/input.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // application reads it. Each script line starts with its frame number, counted from 1: the
    // press of frame 2 is found in frames[1].
    std::ofstream(scriptPath) << "2 press 10 20\n3 move 30 40\n4 release 30 40\n";
    RunOptions options = Headless(6, 1.0f / 60.0f);
    options.scriptPath = scriptPath;
    options.screenshotPath = dir.Path() + "/shot.png";
    options.dataDir = dir.Path() + "/data";
    Application app(options);
    Probe* probe = nullptr;
    std::vector<std::string> draws;
    app.GetHooks().start = [&](Application& a) {
        probe = a.GetScene().CreateGameObject("probe")->AddComponent<Probe>();
        auto* cam = a.GetScene().CreateGameObject("camera")->AddComponent<engine::Camera>();
        // Blue, so that the pixel checks can tell the camera's background from the red square of
        // the world hook.
        cam->SetBackgroundColor({0, 0, 1, 1});
    };
    app.GetHooks().drawWorld = [&](const engine::DrawContext& c) {
        draws.push_back("world");
        EXPECT_EQ(c.width, 320);
        SDL_SetRenderDrawColor(c.renderer, 255, 0, 0, 255);
        const SDL_Rect r{0, 0, 10, 10};
        SDL_RenderFillRect(c.renderer, &r);
    };
    app.GetHooks().drawUI = [&](const engine::DrawContext&) { draws.push_back("ui"); };
    ASSERT_EQ(app.Run(), 0);
    // Six frames with one world and one UI call each make 12. The world comes first, so the UI is
    // drawn over it.
    ASSERT_EQ(draws.size(), 12u);
    EXPECT_EQ(draws[0], "world");
    EXPECT_EQ(draws[1], "ui");
    EXPECT_EQ(engine::Paths::UserDataDir(), std::filesystem::path(dir.Path() + "/data"));
    ASSERT_EQ(probe->frames.size(), 6u);
    EXPECT_FALSE(probe->frames[0].pointerDown);
    EXPECT_TRUE(probe->frames[1].pointerDown);
    EXPECT_EQ(probe->frames[1].pointer, (engine::Vector2{10, 20}));
    EXPECT_EQ(probe->frames[2].pointer, (engine::Vector2{30, 40}));
    EXPECT_TRUE(probe->frames[3].pointerUp);

    SDL_Surface* shot = IMG_Load(options.screenshotPath.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    // Gives each pixel one known 32-bit layout, whatever format the image was loaded in.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->w, 320);
    // The pitch is the length of a row in bytes and may include padding, so it is divided by the 4
    // bytes of a pixel instead of using the width. The checks below mask out the alpha byte.
    auto pixel = [&](int x, int y) { return static_cast<Uint32*>(argb->pixels)[y * argb->pitch / 4 + x]; };
    EXPECT_EQ(pixel(5, 5) & 0xFFFFFFu, 0xFF0000u);     // the world hook's red square
    EXPECT_EQ(pixel(100, 100) & 0xFFFFFFu, 0x0000FFu); // the camera's background
    SDL_FreeSurface(argb);
    SDL_FreeSurface(shot);
}

TEST(ApplicationTest, ABadScriptEndsTheRunWithAnError)
{
    rs::test::TempDir dir;
    const std::string scriptPath = dir.Path() + "/bad.txt";
    std::ofstream(scriptPath) << "1 fly 1 2\n";
    RunOptions options = Headless(3, 0.0f);
    options.scriptPath = scriptPath;
    Application app(options);
    // Capturing has to begin before Run, since the error is printed during the run.
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.Run(), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("bad.txt:1: unknown command 'fly'"), std::string::npos) << err;
}

TEST(ApplicationTest, SceneSwitchWaitsForTheEndOfTheFrameAndQuitEndsTheRun)
{
    // 100 frames is only an upper limit here; the quit request should end the run in frame 2.
    Application app(Headless(100, 0.0f));
    struct Switcher : engine::Component {
        Application* app = nullptr;
        int updates = 0;
        void Update() override
        {
            ++updates;
            auto next = std::make_unique<engine::Scene>("Next");
            struct Quitter : engine::Component {
                Application* app = nullptr;
                void Update() override { app->RequestQuit(); }
            };
            // Sets the pointer before the scene can run, because Update uses it without a check.
            next->CreateGameObject("q")->AddComponent<Quitter>()->app = app;
            // Hands ownership of the new scene to the application, which must not swap it in while
            // this Update is still running: the old scene owns this very component.
            app->LoadScene(std::move(next));
            EXPECT_EQ(GetScene().Name(), "Main"); // still running in the old scene
        }
    };
    app.GetHooks().start = [&](Application& a) {
        a.GetScene().CreateGameObject("s")->AddComponent<Switcher>()->app = &a;
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.GetScene().Name(), "Next");
    EXPECT_EQ(engine::Scene::Current(), &app.GetScene());
    // Frame 1 updates the Switcher and frame 2 the Quitter. A count of 2 also shows that the new
    // scene did not run in the frame that loaded it.
    EXPECT_EQ(engine::Time::FrameCount(), 2);
}

} // namespace
