/*
 * Builds an in-memory drawing target in two steps, the pixel surface and then a software renderer
 * bound to it, and releases both in reverse.
 */
#include "engine/app/HeadlessSurface.h"

#include <SDL.h>

namespace engine {

HeadlessSurface::~HeadlessSurface()
{
    // The renderer draws into the surface, so it goes first. Either pointer may be null after a
    // failed Create.
    if (m_Renderer != nullptr) {
        SDL_DestroyRenderer(m_Renderer);
    }
    if (m_Surface != nullptr) {
        SDL_FreeSurface(m_Surface);
    }
}

bool HeadlessSurface::Create(int width, int height, std::string& error)
{
    m_Surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_Surface == nullptr) {
        error = std::string("cannot make the output surface: ") + SDL_GetError();
        return false;
    }
    m_Renderer = SDL_CreateSoftwareRenderer(m_Surface);
    // The surface stays in m_Surface on this path, and the destructor frees it.
    if (m_Renderer == nullptr) {
        error = std::string("cannot make the software renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    return true;
}

Vector2Int HeadlessSurface::OutputSize() const
{
    return m_Surface != nullptr ? Vector2Int{m_Surface->w, m_Surface->h} : Vector2Int{0, 0};
}

} // namespace engine
