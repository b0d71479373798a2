#include "engine/app/Window.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

constexpr Uint32 WINDOW_FLAGS = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

// The GL_RENDERER string of the renderer's context (current right after the
// renderer is made), or empty when the renderer does not draw with OpenGL.
std::string GlRendererName(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::strncmp(info.name, "opengl", 6) != 0 || SDL_GL_GetCurrentContext() == nullptr) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(GL_RENDERER_NAME) : nullptr;
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

// Mesa's rasterisers on the CPU. SDL's own software renderer draws the game's
// frames faster on one core than llvmpipe does, and without the tens of
// megabytes of compiler and driver that GL loads.
bool SoftwareRasteriser(const std::string& glRenderer)
{
    static constexpr std::array<const char*, 4> NAMES = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
    for (const char* name : NAMES) {
        if (glRenderer.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Whether the video driver is one whose OpenGL could only come from a GPU
// device node when it is not Mesa's CPU rasteriser (X11 and Wayland on
// Linux). Elsewhere the GL_RENDERER check is the only one.
bool DeviceNodesTellGl()
{
#if defined(__linux__)
    const char* video = SDL_GetCurrentVideoDriver();
    return video != nullptr && (std::strcmp(video, "x11") == 0 || std::strcmp(video, "wayland") == 0);
#else
    return false;
#endif
}

std::string RendererName(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr ? info.name : "unknown";
}

} // namespace

bool Window::GpuDevicePresent(const std::filesystem::path& devices)
{
    std::error_code ec;
    // Mesa's and the other open drivers (DRM card and render nodes), NVIDIA's
    // own driver, and the GPU of Windows' Linux subsystem.
    if (std::filesystem::exists(devices / "dxg", ec) || std::filesystem::exists(devices / "nvidia0", ec) ||
        std::filesystem::exists(devices / "nvidiactl", ec)) {
        return true;
    }
    for (std::filesystem::directory_iterator it(devices / "dri", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) {
            return true;
        }
    }
    return false;
}

Window::~Window()
{
    if (m_Renderer != nullptr) {
        SDL_DestroyRenderer(m_Renderer);
    }
    if (m_Window != nullptr) {
        SDL_DestroyWindow(m_Window);
    }
}

bool Window::Create(const std::string& title, int width, int height, bool vsync, std::string& error)
{
    if (!OpenWindow(title, width, height, error)) {
        return false;
    }
    // SDL turns command batching off when SDL_RENDER_DRIVER names a driver;
    // the world pass issues many small draws, so keep batching on whatever
    // driver is chosen (an SDL_RENDER_BATCHING in the environment still wins).
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool driverNamed = named != nullptr && *named != '\0';
    const Uint32 flags =
        static_cast<Uint32>(SDL_RENDERER_ACCELERATED) | (vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    std::string reason;
    // Without a GPU device, OpenGL here could only be a CPU rasteriser, which
    // the GL_RENDERER check below turns down; not loading it at all keeps
    // libLLVM and the DRI driver (about 52 MB resident) out of the process
    // and saves the time of loading them.
    if (!driverNamed && DeviceNodesTellGl() && !GpuDevicePresent("/dev")) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
        reason = "no GPU device in /dev, so OpenGL would run on the CPU; SDL's software renderer is faster and "
                 "smaller there";
    } else {
        m_Renderer = SDL_CreateRenderer(m_Window, -1, flags);
        if (m_Renderer != nullptr && driverNamed) {
            reason = std::string("named by SDL_RENDER_DRIVER=") + named;
        }
    }
    if (m_Renderer != nullptr && reason.empty()) {
        const std::string gl = GlRendererName(m_Renderer);
        if (SoftwareRasteriser(gl)) {
            // The GL driver goes only with the window it was loaded for, and
            // the window surface must be made without GL (the hint is read
            // when the surface is made), so both are made again.
            SDL_DestroyRenderer(m_Renderer);
            m_Renderer = nullptr;
            SDL_DestroyWindow(m_Window);
            m_Window = nullptr;
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            if (!OpenWindow(title, width, height, error)) {
                return false;
            }
            m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
            reason = "OpenGL would run on the CPU (" + gl + "), SDL's software renderer is faster and smaller there";
        } else {
            reason = gl.empty() ? "the accelerated one SDL picked" : "the accelerated one SDL picked (" + gl + ")";
        }
    }
    if (m_Renderer == nullptr) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
        reason = "no accelerated renderer could be made";
    }
    if (m_Renderer == nullptr) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    Log::Info("Renderer " + RendererName(m_Renderer) + ": " + reason);
    return true;
}

bool Window::OpenWindow(const std::string& title, int width, int height, std::string& error)
{
    m_Window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, WINDOW_FLAGS);
    if (m_Window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    return true;
}

Vector2Int Window::OutputSize() const
{
    int w = 0, h = 0;
    if (m_Renderer != nullptr) {
        SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    }
    return {w, h};
}

Vector2Int Window::WindowSize() const
{
    int w = 0, h = 0;
    if (m_Window != nullptr) {
        SDL_GetWindowSize(m_Window, &w, &h);
    }
    return {w, h};
}

void Window::SetFullScreen(bool fullScreen)
{
    if (m_Window == nullptr || fullScreen == m_FullScreen) {
        return;
    }
    if (SDL_SetWindowFullscreen(m_Window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        m_FullScreen = fullScreen;
    }
}

} // namespace engine
