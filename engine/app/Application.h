#pragma once

#include "engine/app/DrawContext.h"
#include "engine/app/HeadlessSurface.h"
#include "engine/app/RunOptions.h"
#include "engine/app/Window.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class AudioSystem;
class Image;

// The app loop: it owns SDL's start and end, the output (a Window, or in
// headless runs a HeadlessSurface of the asked size), the current Scene and
// the input script, and runs the frame:
//   clocks → input (SDL events, then scripted events) → Scene::RunFrame →
//   clear → drawWorld hook → drawUI hook → present → frame-rate cap (not
//   with --no-vsync) → a queued scene switch.
// Headless runs (--headless, or SDL_VIDEODRIVER=dummy) use SDL's dummy video
// driver, a fixed frame time (1/60 s unless --frame-time) and no cap, end
// after --frames N and then call the screenshot hook when --screenshot is
// given. The game's main() builds one, sets the hooks and calls Run() (or
// uses Main()). Never owns game logic: scenes and hooks bring it.
// In a browser (emscripten) the same frame runs at each animation frame
// instead of in a loop, Run() never returns, and the frame is not capped.
// It also owns the sound output once one is given (SetAudio): a null device is
// advanced by the frame time after each scene frame, and the output outlives
// the scene (whose audio sources it mixes) and goes before SDL does.
class Application {
public:
    struct Hooks {
        // After SDL and the output exist, before the first frame: build the
        // scene. An exception here ends the run with exit code 1.
        std::function<void(Application&)> start;
        std::function<void(const DrawContext&)> drawWorld;
        std::function<void(const DrawContext&)> drawUI;
        // After the last frame of a run with --screenshot: write the output
        // to `path` as PNG; false when it failed. Without a hook the last
        // frame, read back before it was presented (Image::ReadPixels), is
        // written (Image::WritePng).
        std::function<bool(Application&, const std::string& path)> screenshot;
        // Before the scene and SDL go away.
        std::function<void(Application&)> shutdown;
        // Every SDL event, after Input has seen it.
        std::function<void(const SDL_Event&)> event;
    };

    explicit Application(RunOptions options);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    // Parses the flags, prints the usage and returns 2 for bad ones (0 for
    // --help), otherwise runs the game with hooks set by `configure`.
    static int Main(int argc, const char* const* argv, const std::function<void(Application&)>& configure);

    Hooks& GetHooks() { return m_Hooks; }
    const RunOptions& Options() const { return m_Options; }
    bool Headless() const { return m_Headless; }

    // Starts SDL, the output, the script; false with the reason in Error().
    bool Init();
    // Init (if not done), start hook, frames until quit, screenshot,
    // shutdown. Returns the process exit code.
    int Run();
    void RunFrame();
    void RequestQuit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }
    const std::string& Error() const { return m_Error; }

    Scene& GetScene() { return *m_Scene; }
    // The new scene replaces the current one after the frame (at once when
    // no frame is running).
    void LoadScene(std::unique_ptr<Scene> scene);

    SDL_Renderer* Renderer() const;
    // The headless output surface; nullptr with a window.
    SDL_Surface* OutputSurface() const;
    Window* GetWindow() { return m_Window.get(); }
    // Takes the sound output (replacing any earlier one, which must have no
    // sources left). nullptr until set.
    void SetAudio(std::unique_ptr<AudioSystem> audio);
    AudioSystem* Audio() const { return m_Audio.get(); }
    Vector2Int OutputSize() const;
    // Writes the last frame of a --frames run with --screenshot (else the
    // output as it is now) as PNG; false (logged) when that fails.
    bool SaveScreenshot(const std::string& path);

private:
    // One frame as the browser's main loop calls it; ends the run as Run's
    // loop would.
    void BrowserFrame();
    // Screenshot and shutdown hook after the last frame; the exit code.
    int Finish();
    void PollEvents();
    void UpdateOutputSize();
    void Draw();
    void CapFrameRate();

    RunOptions m_Options;
    Hooks m_Hooks;
    bool m_Headless = false;
    bool m_SdlStarted = false;
    bool m_Initialised = false;
    bool m_InFrame = false;
    bool m_QuitRequested = false;
    std::string m_Error;
    std::unique_ptr<Window> m_Window;
    std::unique_ptr<HeadlessSurface> m_Surface;
    // Declared before the scenes: they go first (explicitly, in the destructor).
    std::unique_ptr<AudioSystem> m_Audio;
    std::unique_ptr<Scene> m_Scene;
    std::unique_ptr<Scene> m_PendingScene;
    std::unique_ptr<Image> m_FinalFrame;
    std::optional<InputScript> m_Script;
    std::uint64_t m_LastCounter = 0;
    std::uint64_t m_FrameStartCounter = 0;
};

} // namespace engine
