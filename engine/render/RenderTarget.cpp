/*
 * Lets drawing go into a texture and copies pixels between that texture and an Image. A Binding
 * redirects the renderer for as long as it lives, and Read uses one to fetch what was drawn.
 */
#include "engine/render/RenderTarget.h"

#include "engine/render/Image.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// The previous target is noted before the switch, so bindings can nest as long as they end in
// reverse order.
RenderTarget::Binding::Binding(SDL_Renderer* renderer, SDL_Texture* target)
    : m_Renderer(renderer), m_Previous(SDL_GetRenderTarget(renderer))
{
    SDL_SetRenderTarget(m_Renderer, target);
}

RenderTarget::Binding::~Binding()
{
    SDL_SetRenderTarget(m_Renderer, m_Previous);
}

RenderTarget::RenderTarget(SDL_Renderer* renderer, int width, int height, std::uint32_t format)
    : m_Renderer(renderer), m_Texture(Texture::CreateTarget(renderer, width, height, format))
{
}

// Returns false, without throwing, on a size mismatch, a missing texture or an SDL failure.
bool RenderTarget::Upload(const Image& image)
{
    if (image.Width() != Width() || image.Height() != Height() || m_Texture.Get() == nullptr) {
        return false;
    }
    Uint32 format = 0;
    if (SDL_QueryTexture(m_Texture.Get(), &format, nullptr, nullptr, nullptr) != 0) {
        return false;
    }
    if (format == SDL_PIXELFORMAT_RGBA32) {
        return SDL_UpdateTexture(m_Texture.Get(), nullptr, image.Pixels().data(), image.Width() * 4) == 0;
    }
    // SDL_UpdateTexture expects the texture's own format, so other formats go through a converted
    // copy.
    const int pitch = image.Width() * SDL_BYTESPERPIXEL(format);
    std::vector<std::uint8_t> converted(static_cast<std::size_t>(pitch) * image.Height());
    if (SDL_ConvertPixels(image.Width(), image.Height(), SDL_PIXELFORMAT_RGBA32, image.Pixels().data(),
                          image.Width() * 4, format, converted.data(), pitch) != 0) {
        return false;
    }
    return SDL_UpdateTexture(m_Texture.Get(), nullptr, converted.data(), pitch) == 0;
}

Image RenderTarget::Read() const
{
    // Needs a name: an unnamed temporary would restore the old target before the read.
    const Binding bound = Bind();
    return Image::ReadPixels(m_Renderer);
}

} // namespace engine
