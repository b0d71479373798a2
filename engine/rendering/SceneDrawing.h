#pragma once

#include "engine/rendering/BackdropCache.h"

#include <memory>

struct SDL_Renderer;

namespace engine {

class Application;
class Renderer2D;
struct DrawContext;

// The engine's own draw passes for an Application: the world pass
// (WorldRenderer with the main camera) and the UI pass (UIRenderer), on one
// Renderer2D made for the app's SDL renderer, plus keyboard and text events to
// the focused UI input field. Install sets the app's drawWorld, drawUI and
// event hooks; hooks set before are kept and run after the engine's pass (so a
// game can draw over the world or the UI). The world pass keeps its backdrop
// renderers (the ground) in a BackdropCache. The Renderer2D and the cache are
// dropped before the app's SDL renderer goes away. Never draws outside the
// hooks.
class SceneDrawing {
public:
    static void Install(Application& app);

    // The Renderer2D for `renderer`, made on first use (or when the renderer
    // changes).
    Renderer2D& RendererFor(SDL_Renderer* renderer);
    void DrawWorld(const DrawContext& context);
    void DrawUI(const DrawContext& context);
    void Release();

    const BackdropCache& Backdrop() const { return m_Backdrop; }

private:
    // Holds a texture of the same SDL renderer: it goes with the Renderer2D.
    BackdropCache m_Backdrop;
    std::unique_ptr<Renderer2D> m_Renderer;
    SDL_Renderer* m_Sdl = nullptr;
};

} // namespace engine
