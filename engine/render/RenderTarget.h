#pragma once

#include "engine/render/Texture.h"

#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Image;

// A texture that drawing can go into instead of the output (the world pass
// keeps its cached backdrop in one, the pause menu's backdrop its small
// picture of the battlefield). Owns its texture; Bind returns a guard that
// makes it the renderer's target and puts the previous target back when it
// goes out of scope. It must never outlive its renderer.
class RenderTarget {
public:
    class Binding {
    public:
        Binding(SDL_Renderer* renderer, SDL_Texture* target);
        ~Binding();
        Binding(const Binding&) = delete;
        Binding& operator=(const Binding&) = delete;

    private:
        SDL_Renderer* m_Renderer;
        SDL_Texture* m_Previous;
    };

    // RGBA unless an SDL pixel format is given.
    RenderTarget(SDL_Renderer* renderer, int width, int height, std::uint32_t format = 0);

    [[nodiscard]] Binding Bind() const { return Binding(m_Renderer, m_Texture.Get()); }
    const Texture& GetTexture() const { return m_Texture; }
    // Replaces the pixels with an RGBA image of the target's size, converted
    // to the target's format; false, with nothing changed, for another size
    // or when SDL refuses.
    bool Upload(const Image& image);
    // The target's pixels as drawn so far (binds it for the read).
    Image Read() const;
    int Width() const { return m_Texture.Width(); }
    int Height() const { return m_Texture.Height(); }

private:
    SDL_Renderer* m_Renderer;
    Texture m_Texture;
};

} // namespace engine
