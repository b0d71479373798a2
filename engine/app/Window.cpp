#include "engine/app/Window.h"

#include <SDL.h>

namespace engine {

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
    m_Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_Window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // SDL turns command batching off when SDL_RENDER_DRIVER names a driver;
    // the world pass issues many small draws, so keep batching on whatever
    // driver is chosen (an SDL_RENDER_BATCHING in the environment still wins).
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const Uint32 flags =
        static_cast<Uint32>(SDL_RENDERER_ACCELERATED) | (vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    m_Renderer = SDL_CreateRenderer(m_Window, -1, flags);
    if (m_Renderer == nullptr) {
        m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (m_Renderer == nullptr) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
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
