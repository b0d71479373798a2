#pragma once

#include "engine/core/MathTypes.h"

#include <filesystem>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// The game window: resizable, HiDPI-aware, with an accelerated SDL renderer
// (vertical sync when asked) and a desktop full-screen mode. SDL's software
// renderer on the window surface takes its place when no accelerated one
// exists or when the accelerated one is OpenGL on a CPU rasteriser (slower
// and far bigger there); a driver named in SDL_RENDER_DRIVER is kept as it
// is. On X11 and Wayland under Linux, a system without a GPU device node
// goes to the software renderer at once, without loading OpenGL to ask. Owned by the Application; never draws by
// itself.
class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // false (with SDL's message in `error`) when no window or renderer can be
    // made.
    bool Create(const std::string& title, int width, int height, bool vsync, std::string& error);

    // Whether `devices` (the system's /dev) holds a node through which
    // OpenGL could reach a GPU: a DRM card or render node, NVIDIA's driver,
    // or the GPU device of Windows' Linux subsystem.
    static bool GpuDevicePresent(const std::filesystem::path& devices);

    SDL_Window* Handle() const { return m_Window; }
    SDL_Renderer* Renderer() const { return m_Renderer; }
    // Renderer output in pixels (larger than the window size on HiDPI).
    Vector2Int OutputSize() const;
    Vector2Int WindowSize() const;
    bool FullScreen() const { return m_FullScreen; }
    void SetFullScreen(bool fullScreen);

private:
    bool OpenWindow(const std::string& title, int width, int height, std::string& error);

    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    bool m_FullScreen = false;
};

} // namespace engine
