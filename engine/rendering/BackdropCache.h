#pragma once

#include "engine/core/MathTypes.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ViewTransform.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;

namespace engine {

class Renderer2D;
class RendererComponent;

// The world pass's picture of its backdrop renderers (the battle's ground, border and roads):
// drawn into a render target of the output's size and pixel format, on the
// camera's background colour, and then copied over the output without
// blending frame after frame. It is drawn again when the view (camera
// position, size, output size), the background colour, the set of backdrop
// renderers or the draw state of any of them (a terrain edit) changes, so the
// copy always equals drawing them anew onto an output cleared to that colour.
// The renderers of its lowest sorting layer are kept in a picture of their
// own while others lie above them, so a change above (a road highlighted)
// draws only those again, over a copy of it.
// Owned next to the Renderer2D it draws with (SceneDrawing); it holds a
// texture of that SDL renderer and must be released before the renderer goes.
// It never owns or keeps renderer components beyond one Prepare call.
class BackdropCache {
public:
    // Takes the backdrop renderers that sort strictly before every other
    // renderer out of `renderers` (active ones, in draw order) and returns
    // their picture, drawn first if it is out of date; backdrop renderers
    // that sort later stay in `renderers` to be drawn as usual. Null, with
    // `renderers` untouched, when there is nothing to cache or it cannot be:
    // no such backdrop renderer, or one that cannot say its draw state.
    const Texture* Prepare(Renderer2D& renderer, const OrthoView& view, Color background,
                           std::vector<RendererComponent*>& renderers);
    // How many times the picture has been drawn, and how many of those drew
    // the renderers of its lowest sorting layer (the ground) again, not only
    // the ones above them over a kept copy of the ground.
    std::uint64_t Redraws() const { return m_Redraws; }
    std::uint64_t BaseRedraws() const { return m_BaseRedraws; }
    void Release();

private:
    std::unique_ptr<RenderTarget> m_Target;
    // The lowest layer alone, while there are cached renderers above it.
    std::unique_ptr<RenderTarget> m_Base;
    SDL_Renderer* m_TargetOwner = nullptr;
    std::vector<unsigned char> m_State;
    std::vector<unsigned char> m_Scratch;
    std::vector<unsigned char> m_UpperState;
    std::vector<unsigned char> m_UpperScratch;
    bool m_HadUpper = false;
    std::uint64_t m_Redraws = 0;
    std::uint64_t m_BaseRedraws = 0;
};

} // namespace engine
