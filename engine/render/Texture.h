#pragma once

#include <cstdint>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// One GPU (or software) texture of an SDL renderer, owned for its whole life:
// destroying the object destroys the SDL texture. Move-only. Made from a surface,
// a PNG file or raw RGBA pixels, or as an empty render target. It must never
// outlive the renderer that made it. Loading failures throw DataError naming the
// file; nothing here logs or crashes on bad input.
class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;

    // Copies the surface's pixels into a new texture with alpha blending on.
    static Texture FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
    // Reads a picture file (PNG or any format SDL2_image reads).
    static Texture FromFile(SDL_Renderer* renderer, const std::string& path);
    // `rgba` holds width × height pixels, four bytes each in R, G, B, A order,
    // rows top to bottom.
    static Texture FromPixels(SDL_Renderer* renderer, int width, int height, const std::uint8_t* rgba);
    // A texture that can be drawn into (see RenderTarget), RGBA unless an SDL
    // pixel format is given.
    static Texture CreateTarget(SDL_Renderer* renderer, int width, int height, std::uint32_t format = 0);

    SDL_Texture* Get() const { return m_Texture; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool Valid() const { return m_Texture != nullptr; }
    explicit operator bool() const { return Valid(); }

    void Reset();

private:
    Texture(SDL_Texture* texture, int width, int height) : m_Texture(texture), m_Width(width), m_Height(height) {}

    SDL_Texture* m_Texture = nullptr;
    int m_Width = 0;
    int m_Height = 0;
};

} // namespace engine
