#include "engine/render/RenderTarget.h"

#include <SDL.h>

namespace engine {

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

} // namespace engine
