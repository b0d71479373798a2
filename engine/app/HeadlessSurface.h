#pragma once

#include "engine/core/MathTypes.h"

#include <string>

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

// The output of a headless run: a 32-bit ARGB SDL surface of a fixed size
// with SDL's software renderer drawing into it, so screenshots can read its
// pixels without any display. Owned by the Application.
class HeadlessSurface {
public:
    HeadlessSurface() = default;
    HeadlessSurface(const HeadlessSurface&) = delete;
    HeadlessSurface& operator=(const HeadlessSurface&) = delete;
    ~HeadlessSurface();

    bool Create(int width, int height, std::string& error);

    SDL_Surface* Surface() const { return m_Surface; }
    SDL_Renderer* Renderer() const { return m_Renderer; }
    Vector2Int OutputSize() const;

private:
    SDL_Surface* m_Surface = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
};

} // namespace engine
