#include "engine/render/Texture.h"

#include "engine/core/Errors.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>

namespace engine {

Texture::~Texture()
{
    Reset();
}

Texture::Texture(Texture&& other) noexcept
    : m_Texture(std::exchange(other.m_Texture, nullptr)), m_Width(std::exchange(other.m_Width, 0)),
      m_Height(std::exchange(other.m_Height, 0))
{
}

Texture& Texture::operator=(Texture&& other) noexcept
{
    if (this != &other) {
        Reset();
        m_Texture = std::exchange(other.m_Texture, nullptr);
        m_Width = std::exchange(other.m_Width, 0);
        m_Height = std::exchange(other.m_Height, 0);
    }
    return *this;
}

void Texture::Reset()
{
    if (m_Texture != nullptr) {
        SDL_DestroyTexture(m_Texture);
        m_Texture = nullptr;
    }
    m_Width = 0;
    m_Height = 0;
}

Texture Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface)
{
    if (renderer == nullptr || surface == nullptr) {
        throw ArgumentOutOfRangeError("Texture::FromSurface: renderer and surface must not be null");
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture == nullptr) {
        throw DataError(std::string("Texture::FromSurface: ") + SDL_GetError());
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return Texture(texture, surface->w, surface->h);
}

Texture Texture::FromFile(SDL_Renderer* renderer, const std::string& path)
{
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        throw DataError("cannot read picture \"" + path + "\": " + IMG_GetError());
    }
    try {
        Texture texture = FromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        return texture;
    } catch (...) {
        SDL_FreeSurface(surface);
        throw;
    }
}

Texture Texture::FromPixels(SDL_Renderer* renderer, int width, int height, const std::uint8_t* rgba)
{
    if (renderer == nullptr || rgba == nullptr || width <= 0 || height <= 0) {
        throw ArgumentOutOfRangeError("Texture::FromPixels: needs a renderer, pixels and a positive size");
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        throw DataError(std::string("Texture::FromPixels: ") + SDL_GetError());
    }
    SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return Texture(texture, width, height);
}

Texture Texture::CreateTarget(SDL_Renderer* renderer, int width, int height, std::uint32_t format)
{
    if (renderer == nullptr || width <= 0 || height <= 0) {
        throw ArgumentOutOfRangeError("Texture::CreateTarget: needs a renderer and a positive size");
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, format != 0 ? format : static_cast<std::uint32_t>(SDL_PIXELFORMAT_RGBA32),
                          SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture == nullptr) {
        throw DataError(std::string("Texture::CreateTarget: ") + SDL_GetError());
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return Texture(texture, width, height);
}

} // namespace engine
