#include "engine/rendering/BackdropCache.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer2D.h"
#include "engine/rendering/RendererComponent.h"
#include "engine/scene/GameObject.h"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <string>

namespace engine {

namespace {

// The draw order of Renderer2D's world items by key alone; equal keys fall
// back to submission order, which a cached picture cannot keep.
bool StrictlyBefore(const SortKey& a, const SortKey& b)
{
    if (a.sortingLayer != b.sortingLayer) {
        return a.sortingLayer < b.sortingLayer;
    }
    if (a.orderInLayer != b.orderInLayer) {
        return a.orderInLayer < b.orderInLayer;
    }
    return a.depth > b.depth;
}

template <class T> void Append(std::vector<unsigned char>& state, const T& value)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    state.insert(state.end(), bytes, bytes + sizeof(T));
}

// The output's own pixel format, so that the picture is drawn exactly as it
// would be on the output and its copy is a plain one.
Uint32 OutputFormat(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0) {
        return info.texture_formats[0];
    }
    return SDL_PIXELFORMAT_RGBA32;
}

} // namespace

const Texture* BackdropCache::Prepare(Renderer2D& renderer, const OrthoView& view, Color background,
                                      std::vector<RendererComponent*>& renderers)
{
    std::vector<unsigned char>& state = m_Scratch;
    state.clear();
    Append(state, view.centre.x);
    Append(state, view.centre.y);
    Append(state, view.halfHeight);
    Append(state, view.outputWidth);
    Append(state, view.outputHeight);
    Append(state, background);
    // Only the backdrop renderers that sort strictly before every other
    // renderer go into the picture; one that sorts later (a road under a
    // bridge sprite of equal key, say) is drawn with the rest as usual, so
    // the ground stays cached whatever lies on it.
    bool anyOther = false;
    SortKey firstOther{};
    for (const RendererComponent* r : renderers) {
        if (!r->IsBackdrop() && (!anyOther || StrictlyBefore(r->Key(), firstOther))) {
            firstOther = r->Key();
            anyOther = true;
        }
    }
    const auto cached = [&](const RendererComponent* r) {
        return r->IsBackdrop() && (!anyOther || StrictlyBefore(r->Key(), firstOther));
    };
    bool any = false;
    for (const RendererComponent* r : renderers) {
        if (!cached(r)) {
            continue;
        }
        any = true;
        Append(state, r);
        Append(state, r->Key());
        if (!r->AppendDrawState(state)) {
            return nullptr;
        }
    }
    if (!any) {
        return nullptr;
    }
    std::vector<RendererComponent*> backdrop;
    std::erase_if(renderers, [&](RendererComponent* r) {
        if (cached(r)) {
            backdrop.push_back(r);
            return true;
        }
        return false;
    });

    SDL_Renderer* sdl = renderer.Sdl();
    const bool fresh = m_Target && m_TargetOwner == sdl && m_Target->Width() == view.outputWidth &&
                       m_Target->Height() == view.outputHeight && state == m_State;
    if (fresh) {
        return &m_Target->GetTexture();
    }
    if (!m_Target || m_TargetOwner != sdl || m_Target->Width() != view.outputWidth ||
        m_Target->Height() != view.outputHeight) {
        m_Target.reset();
        m_Target = std::make_unique<RenderTarget>(sdl, view.outputWidth, view.outputHeight, OutputFormat(sdl));
        m_TargetOwner = sdl;
    }
    {
        const RenderTarget::Binding bound = m_Target->Bind();
        renderer.BeginFrame(view);
        renderer.Clear(background.WithAlpha(1.0f));
        for (RendererComponent* r : backdrop) {
            try {
                r->Submit(renderer);
            } catch (const std::exception& e) {
                Log::Exception("Drawing '" + r->GetGameObject().Name() + "' failed: " + e.what(), "");
            }
        }
        renderer.EndFrame();
    }
    m_State.swap(state);
    ++m_Redraws;
    return &m_Target->GetTexture();
}

void BackdropCache::Release()
{
    m_Target.reset();
    m_TargetOwner = nullptr;
    m_State.clear();
}

} // namespace engine
