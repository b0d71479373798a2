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
    // The cached renderers of the lowest sorting layer (the ground) make
    // the base picture; those above it (border, roads, the roads' arrows)
    // are drawn over a copy of the base, so that a road highlighted or an
    // arrow laid draws only them again, not the ground.
    bool any = false;
    int baseLayer = 0;
    for (const RendererComponent* r : renderers) {
        if (cached(r) && (!any || r->Key().sortingLayer < baseLayer)) {
            baseLayer = r->Key().sortingLayer;
            any = true;
        }
    }
    if (!any) {
        return nullptr;
    }
    std::vector<unsigned char>& upperState = m_UpperScratch;
    upperState.clear();
    bool anyUpper = false;
    for (const RendererComponent* r : renderers) {
        if (!cached(r)) {
            continue;
        }
        const bool upper = r->Key().sortingLayer != baseLayer;
        anyUpper = anyUpper || upper;
        std::vector<unsigned char>& into = upper ? upperState : state;
        Append(into, r);
        Append(into, r->Key());
        if (!r->AppendDrawState(into)) {
            return nullptr;
        }
    }
    std::vector<RendererComponent*> base;
    std::vector<RendererComponent*> upper;
    std::erase_if(renderers, [&](RendererComponent* r) {
        if (cached(r)) {
            (r->Key().sortingLayer == baseLayer ? base : upper).push_back(r);
            return true;
        }
        return false;
    });

    SDL_Renderer* sdl = renderer.Sdl();
    const auto fits = [&](const std::unique_ptr<RenderTarget>& target) {
        return target && m_TargetOwner == sdl && target->Width() == view.outputWidth &&
               target->Height() == view.outputHeight;
    };
    const auto make = [&](std::unique_ptr<RenderTarget>& target) {
        if (!fits(target)) {
            target.reset();
            target = std::make_unique<RenderTarget>(sdl, view.outputWidth, view.outputHeight, OutputFormat(sdl));
        }
    };
    const auto submit = [&](const std::vector<RendererComponent*>& list) {
        for (RendererComponent* r : list) {
            try {
                r->Submit(renderer);
            } catch (const std::exception& e) {
                Log::Exception("Drawing '" + r->GetGameObject().Name() + "' failed: " + e.what(), "");
            }
        }
    };
    const bool baseFresh =
        fits(m_Target) && (anyUpper ? fits(m_Base) : true) && state == m_State && anyUpper == m_HadUpper;
    if (baseFresh && (!anyUpper || upperState == m_UpperState)) {
        return &m_Target->GetTexture();
    }
    if (m_TargetOwner != sdl) {
        m_Target.reset();
        m_Base.reset();
        m_TargetOwner = sdl;
    }
    make(m_Target);
    if (!anyUpper) {
        m_Base.reset();
        const RenderTarget::Binding bound = m_Target->Bind();
        renderer.BeginFrame(view);
        renderer.Clear(background.WithAlpha(1.0f));
        submit(base);
        renderer.EndFrame();
        ++m_BaseRedraws;
    } else {
        make(m_Base);
        if (!baseFresh) {
            const RenderTarget::Binding bound = m_Base->Bind();
            renderer.BeginFrame(view);
            renderer.Clear(background.WithAlpha(1.0f));
            submit(base);
            renderer.EndFrame();
            ++m_BaseRedraws;
        }
        // The base copied without blending is the base drawn anew, so the
        // upper renderers land on the same pixels as on a fresh picture.
        const RenderTarget::Binding bound = m_Target->Bind();
        renderer.BeginFrame(view);
        renderer.CopyOpaque(m_Base->GetTexture());
        submit(upper);
        renderer.EndFrame();
    }
    m_State.swap(state);
    m_UpperState.swap(upperState);
    m_HadUpper = anyUpper;
    ++m_Redraws;
    return &m_Target->GetTexture();
}

void BackdropCache::Release()
{
    m_Target.reset();
    m_Base.reset();
    m_UpperState.clear();
    m_TargetOwner = nullptr;
    m_State.clear();
}

} // namespace engine
