/*
 * Gives render tests a place to draw in memory and a way to check what was drawn. SoftwareCanvas
 * makes a surface and a renderer that draws into it; a test hands that renderer to the engine
 * classes and then reads the pixels back through Read or Pixel. ToRgba and SolidTexture supply
 * colours as bytes and plain textures for such checks.
 */
#pragma once

#include "engine/core/MathTypes.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace rs::test {

using Rgba = std::array<std::uint8_t, 4>;

// A headless drawing surface for tests: an SDL software renderer on an RGBA
// surface, with helpers to read back pixels. Nothing opens a window.
class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height)
    {
        // The last argument 0 keeps a driver already set in the environment, so dummy is just the
        // default.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        m_Surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        m_Renderer = m_Surface != nullptr ? SDL_CreateSoftwareRenderer(m_Surface) : nullptr;
        EXPECT_NE(m_Renderer, nullptr) << SDL_GetError();
    }
    ~SoftwareCanvas()
    {
        // The renderer goes first because it draws into the surface, which must outlive it.
        if (m_Renderer != nullptr) {
            SDL_DestroyRenderer(m_Renderer);
        }
        if (m_Surface != nullptr) {
            SDL_FreeSurface(m_Surface);
        }
    }
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    SDL_Renderer* Renderer() const { return m_Renderer; }
    int Width() const { return m_Surface->w; }
    int Height() const { return m_Surface->h; }

    engine::Image Read() const { return engine::Image::ReadPixels(m_Renderer); }
    Rgba Pixel(int x, int y) const
    {
        // Each call reads back the whole output, so a loop over many pixels should call Read once
        // and use that image.
        const engine::Image image = Read();
        const std::uint8_t* p = image.At(x, y);
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* m_Surface = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
};

inline Rgba ToRgba(engine::Color c)
{
    return {engine::Color::ToByte(c.r), engine::Color::ToByte(c.g), engine::Color::ToByte(c.b),
            engine::Color::ToByte(c.a)};
}

// A texture of one colour, `size` pixels square.
inline engine::Texture SolidTexture(SDL_Renderer* renderer, Rgba color, int size = 4)
{
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < size * size; ++i) {
        pixels.insert(pixels.end(), color.begin(), color.end());
    }
    return engine::Texture::FromPixels(renderer, size, size, pixels.data());
}

} // namespace rs::test
