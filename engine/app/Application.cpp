/*
 * Carries a run from its command line to its exit code. Main parses the flags and lets the caller
 * set hooks; Run calls Init and the start hook, then repeats RunFrame until a quit request or the
 * frame limit, and Finish saves the screenshot and calls the shutdown hook. RunFrame advances the
 * clock first, because the input script and the frame limit read it. The size of the window or
 * surface is passed on to Screen and Input several times a frame, so scene and pointer work with
 * the current one.
 */
#include "engine/app/Application.h"

#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>

namespace engine {

namespace {

constexpr int DEFAULT_FRAME_CAP = 60;
constexpr float HEADLESS_FRAME_TIME = 1.0f / 60.0f;
// Two strips of Texture's reading (about 3 ms of PNG decoding): the game's
// atlases (about 34 MB decoded) fill in about 70 frames, a little over a
// second of menus at 60 frames a second.
constexpr std::size_t WARM_UP_BYTES_PER_FRAME = 512 * 1024;

bool DummyDriverRequested()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver != nullptr && std::strcmp(driver, "dummy") == 0;
}

} // namespace

Application::Application(RunOptions options)
    : m_Options(std::move(options)), m_Headless(m_Options.headless || DummyDriverRequested()),
      m_Scene(std::make_unique<Scene>("Main"))
{
    // A scene exists from construction on, so GetScene can dereference m_Scene even before Init.
    Scene::MakeCurrent(m_Scene.get());
}

Application::~Application()
{
    // Hooks may hold drawing state made for the renderer (text textures):
    // it goes before the output and its renderer.
    m_Hooks = Hooks{};
    // Left to themselves, these members would be destroyed after this body, when SDL_Quit has
    // already run.
    m_PendingScene.reset();
    m_Scene.reset();
    // After the scene's audio sources, before SDL ends.
    m_Audio.reset();
    m_Window.reset();
    m_Surface.reset();
    // True once SDL_Init has succeeded, even if Init failed later while making the output.
    if (m_SdlStarted) {
        Input::Reset();
        SDL_Quit();
    }
}

int Application::Main(int argc, const char* const* argv, const std::function<void(Application&)>& configure)
{
    const std::string program = argc > 0 ? argv[0] : "roadsiege";
    RunOptions options;
    try {
        options = RunOptions::Parse(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << program << ": " << e.what() << "\n" << RunOptions::Usage(program);
        return 2;
    }
    if (options.help) {
        std::cout << RunOptions::Usage(program);
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The browser runs the frames after this call has handed control back to
    // it, so the app must outlive it; the page's end takes everything down.
    Application& app = *new Application(std::move(options));
#else
    Application app(std::move(options));
#endif
    // This comes before Init, so there is no renderer yet; work that needs one belongs in the
    // start hook.
    if (configure) {
        configure(app);
    }
    return app.Run();
}

bool Application::Init()
{
    if (m_Initialised) {
        return true;
    }
    // The script is read before SDL starts, so an unreadable one ends the run before a window
    // opens.
    if (!m_Options.scriptPath.empty()) {
        try {
            m_Script = InputScript::Load(m_Options.scriptPath);
        } catch (const std::exception& e) {
            m_Error = e.what();
            return false;
        }
    }
    if (!m_Options.dataDir.empty()) {
        Paths::SetUserDataDir(m_Options.dataDir);
    }
    // Seeded before the start hook, so a scene built there already draws from the asked sequence.
    if (m_Options.seed) {
        Random::Seed(*m_Options.seed);
    }

    Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (m_Headless) {
        // SDL picks its video driver inside SDL_Init, so the hint has to be set before that call.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    } else {
        systems |= SDL_INIT_GAMECONTROLLER;
        // Touches become the pointer in Input; mouse events SDL makes from
        // touches are ignored there, and the mouse must not make touches.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    }
    if (SDL_Init(systems) != 0) {
        m_Error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    // Set at once, so the destructor ends SDL even when creating the output below fails.
    m_SdlStarted = true;

    if (m_Headless) {
        m_Surface = std::make_unique<HeadlessSurface>();
        if (!m_Surface->Create(m_Options.width, m_Options.height, m_Error)) {
            return false;
        }
        // A headless run always gets a fixed step, so its game time does not depend on the
        // machine's speed. A windowed run gets one only when a frame time was given.
        Time::SetFixedFrameTime(m_Options.frameTime > 0.0f ? m_Options.frameTime : HEADLESS_FRAME_TIME);
    } else {
        m_Window = std::make_unique<Window>();
        if (!m_Window->Create("Roadsiege", m_Options.width, m_Options.height, m_Options.vsync, m_Error)) {
            return false;
        }
        if (m_Options.frameTime > 0.0f) {
            Time::SetFixedFrameTime(m_Options.frameTime);
        }
    }
    UpdateOutputSize();
    // The first frame's elapsed time is measured from here, so it includes whatever the start hook
    // takes.
    m_LastCounter = SDL_GetPerformanceCounter();
    m_Initialised = true;
    return true;
}

int Application::Run()
{
    if (!Init()) {
        std::cerr << "roadsiege: " << m_Error << "\n";
        return 1;
    }
    if (m_Hooks.start) {
        try {
            m_Hooks.start(*this);
        } catch (const std::exception& e) {
            std::cerr << "roadsiege: start-up failed: " << e.what() << "\n";
            // This return bypasses Finish: no screenshot is written and the shutdown hook is not
            // called.
            return 1;
        }
    }
#ifdef __EMSCRIPTEN__
    // A page must not block: the browser calls each frame at its animation
    // frame, and this call never returns (the loop ends the run from there).
    emscripten_set_main_loop_arg([](void* self) { static_cast<Application*>(self)->BrowserFrame(); }, this, 0, 1);
    return 0;
#else
    // A quit requested by the start hook means no frame runs at all, yet Finish is still called.
    // The limit is tested after each frame, and 0 means no limit.
    while (!m_QuitRequested) {
        RunFrame();
        if (m_Options.frames > 0 && Time::FrameCount() >= m_Options.frames) {
            break;
        }
    }
    return Finish();
#endif
}

void Application::BrowserFrame()
{
#ifdef __EMSCRIPTEN__
    RunFrame();
    // The page counts the frames (the first one's time, the frame rate).
    EM_ASM(
        {
            if (Module.roadsiegeFrame) {
                Module.roadsiegeFrame($0);
            }
        },
        static_cast<int>(Time::FrameCount()));
    if (m_QuitRequested || (m_Options.frames > 0 && Time::FrameCount() >= m_Options.frames)) {
        // Cancelled before Finish, so the browser calls no further frame once the shutdown hook
        // has run.
        emscripten_cancel_main_loop();
        Finish();
    }
#endif
}

int Application::Finish()
{
    int code = 0;
    // A screenshot hook replaces SaveScreenshot entirely. A failed shot only changes the exit code
    // to 1; the shutdown hook still runs.
    if (!m_Options.screenshotPath.empty()) {
        const bool saved = m_Hooks.screenshot ? m_Hooks.screenshot(*this, m_Options.screenshotPath)
                                              : SaveScreenshot(m_Options.screenshotPath);
        if (!saved) {
            std::cerr << "roadsiege: could not write the screenshot '" << m_Options.screenshotPath << "'\n";
            code = 1;
        }
    }
    if (m_Hooks.shutdown) {
        m_Hooks.shutdown(*this);
    }
    return code;
}

void Application::RunFrame()
{
    // Lets a caller drive frames without Run. If Init fails, the quit request ends a loop that
    // checks QuitRequested, and Error() has the reason.
    if (!m_Initialised && !Init()) {
        m_QuitRequested = true;
        return;
    }
    // While this is set, LoadScene queues the new scene instead of destroying the one that is
    // running.
    m_InFrame = true;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // The counters are subtracted as integers, so no precision is lost to their size. 20000 ticks
    // at 1000000 a second give 0.02 s.
    Time::Advance(static_cast<float>(static_cast<double>(now - m_LastCounter) / frequency));
    m_LastCounter = now;
    m_FrameStartCounter = now;

    Input::BeginFrame();
    UpdateOutputSize();
    PollEvents();
    if (m_Script) {
        const Vector2Int out = OutputSize();
        InputScript::Output o{out.x, out.y, 1.0f, 1.0f};
        if (m_Window) {
            const Vector2Int win = m_Window->WindowSize();
            // Output pixels per window unit: an output 1600 wide in a window 800 wide gives 2.
            // Headless runs keep 1, and so does a window reporting size 0, which avoids a division
            // by zero.
            o.pixelScaleX = win.x > 0 ? static_cast<float>(out.x) / static_cast<float>(win.x) : 1.0f;
            o.pixelScaleY = win.y > 0 ? static_cast<float>(out.y) / static_cast<float>(win.y) : 1.0f;
        }
        // Scripted events reach Input and the event hook just as real ones do, but not the quit
        // and F11 handling in PollEvents; a script ends the run through QuitRequested.
        for (const SDL_Event& e : m_Script->TakeDue(Time::FrameCount(), Time::TimeSinceStartAsDouble(), o)) {
            Input::HandleEvent(e);
            if (m_Hooks.event) {
                m_Hooks.event(e);
            }
        }
        if (m_Script->QuitRequested()) {
            m_QuitRequested = true;
        }
    }

    m_Scene->RunFrame();
    if (m_Audio && m_Audio->IsNullDevice()) {
        // Unscaled time keeps the sound at its normal pace when game time is slowed or paused.
        m_Audio->AdvanceTime(Time::UnscaledDeltaTime());
    }
    Draw();
    if (!m_Headless) {
        // While the menus idle, the atlases fill a little each frame, so the
        // soldiers' atlas is not read whole at the battle's first frame.
        Texture::WarmUpStep(WARM_UP_BYTES_PER_FRAME);
    }
    CapFrameRate();
    m_InFrame = false;

    // Only here is the old scene no longer in use by RunFrame or Draw. If several scenes were
    // queued during the frame, the last one wins.
    if (m_PendingScene) {
        m_Scene = std::move(m_PendingScene);
        Scene::MakeCurrent(m_Scene.get());
    }
}

void Application::UpdateOutputSize()
{
    const Vector2Int out = OutputSize();
    // With no usable size, Screen and Input keep the last good one.
    if (out.x <= 0 || out.y <= 0) {
        return;
    }
    Screen::SetSize(out.x, out.y);
    Input::SetOutputSize(out.x, out.y);
    if (m_Window) {
        const Vector2Int win = m_Window->WindowSize();
        if (win.x > 0 && win.y > 0) {
            Input::SetPixelScale(static_cast<float>(out.x) / static_cast<float>(win.x),
                                 static_cast<float>(out.y) / static_cast<float>(win.y));
        }
        // Applied on every call, so code elsewhere only has to change the flag in Screen.
        m_Window->SetFullScreen(Screen::FullScreen());
    }
}

void Application::PollEvents()
{
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (e.type == SDL_QUIT) {
            // Only a flag: the current frame is still simulated and drawn before the loop ends.
            m_QuitRequested = true;
        } else if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.sym == SDLK_F11 && m_Window) {
            // Key repeats are filtered out above, so holding F11 toggles once.
            Screen::SetFullScreen(!Screen::FullScreen());
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Updated at once, so events later in the queue are scaled by the new size.
            UpdateOutputSize();
        }
        Input::HandleEvent(e);
        if (m_Hooks.event) {
            m_Hooks.event(e);
        }
    }
    // Applies a full-screen change made while handling the events before the scene runs.
    UpdateOutputSize();
}

void Application::Draw()
{
    SDL_Renderer* renderer = Renderer();
    if (renderer == nullptr) {
        return;
    }
    Camera* camera = Camera::Main();
    const Color bg = camera != nullptr ? camera->BackgroundColor() : Color::Black();
    // Drawing may have left a texture as the target; nullptr selects the output again.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, Color::ToByte(bg.r), Color::ToByte(bg.g), Color::ToByte(bg.b), 255);
    SDL_RenderClear(renderer);
    const Vector2Int out = OutputSize();
    const DrawContext context{*m_Scene, camera, renderer, out.x, out.y};
    for (const auto* hook : {&m_Hooks.drawWorld, &m_Hooks.drawUI}) {
        if (*hook) {
            // Each hook has its own try, so a failing world hook still leaves the UI drawn and the
            // frame presented.
            try {
                (*hook)(context);
            } catch (const std::exception& e) {
                Log::Exception(std::string("Drawing failed: ") + e.what(), "");
            }
        }
    }
    // The shot is taken before presenting: a window's back buffer is
    // undefined after SDL_RenderPresent.
    if (!m_Options.screenshotPath.empty() && m_Options.frames > 0 && Time::FrameCount() >= m_Options.frames) {
        // If reading fails, m_FinalFrame stays empty and SaveScreenshot reads the output itself.
        try {
            m_FinalFrame = std::make_unique<Image>(Image::ReadPixels(renderer));
        } catch (const std::exception& e) {
            Log::Error(std::string("Screenshot: ") + e.what());
        }
    }
    SDL_RenderPresent(renderer);
}

void Application::CapFrameRate()
{
    // --no-vsync asks for frames as fast as they come (to time a windowed
    // run): no cap then, whatever rate a component asked for. In a browser
    // the animation frame paces the loop, and a wait would stall the page.
#ifdef __EMSCRIPTEN__
    return;
#endif
    if (m_Headless || !m_Options.vsync) {
        return;
    }
    const int cap = Screen::TargetFrameRate() > 0 ? Screen::TargetFrameRate() : DEFAULT_FRAME_CAP;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - m_FrameStartCounter) / frequency;
    const double budget = 1.0 / cap;
    // At a cap of 60 the budget is about 16.7 ms; after 10 ms of work this waits 6 ms, the
    // fraction being cut off. A frame over budget doesn't wait, and the excess is not carried
    // over.
    if (elapsed < budget) {
        SDL_Delay(static_cast<Uint32>((budget - elapsed) * 1000.0));
    }
}

void Application::LoadScene(std::unique_ptr<Scene> scene)
{
    // Ignoring null keeps m_Scene valid for GetScene and RunFrame, which dereference it unchecked.
    if (!scene) {
        return;
    }
    if (m_InFrame) {
        m_PendingScene = std::move(scene);
    } else {
        m_Scene = std::move(scene);
        Scene::MakeCurrent(m_Scene.get());
    }
}

void Application::SetAudio(std::unique_ptr<AudioSystem> audio)
{
    m_Audio = std::move(audio);
}

SDL_Renderer* Application::Renderer() const
{
    if (m_Window) {
        return m_Window->Renderer();
    }
    return m_Surface ? m_Surface->Renderer() : nullptr;
}

SDL_Surface* Application::OutputSurface() const
{
    return m_Surface ? m_Surface->Surface() : nullptr;
}

Vector2Int Application::OutputSize() const
{
    if (m_Window) {
        return m_Window->OutputSize();
    }
    // Before Init has made an output, the asked size is reported.
    return m_Surface ? m_Surface->OutputSize() : Vector2Int{m_Options.width, m_Options.height};
}

bool Application::SaveScreenshot(const std::string& path)
{
    SDL_Renderer* renderer = Renderer();
    if (renderer == nullptr) {
        Log::Error("Screenshot: no output to read");
        return false;
    }
    try {
        if (m_FinalFrame) {
            m_FinalFrame->WritePng(path);
        } else {
            // Pixels are read from the current render target, so the output has to be selected
            // first.
            SDL_SetRenderTarget(renderer, nullptr);
            Image::ReadPixels(renderer).WritePng(path);
        }
    } catch (const std::exception& e) {
        Log::Error("Screenshot '" + path + "' failed: " + e.what());
        return false;
    }
    return true;
}

} // namespace engine
