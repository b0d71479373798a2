/*
 * Puts the engine's passes in front of the hooks an app already has. One shared SceneDrawing
 * serves both passes: each gets its Renderer2D through RendererFor, which makes it at the first
 * draw and replaces it when the SDL renderer pointer changes.
 */
#include "engine/rendering/SceneDrawing.h"

#include "engine/app/Application.h"
#include "engine/app/DrawContext.h"
#include "engine/render/Renderer2D.h"
#include "engine/rendering/WorldRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRenderer.h"

#include <SDL.h>

namespace engine {

void SceneDrawing::Install(Application& app)
{
    // Both draw hooks and the shutdown hook use the one drawing state: they
    // share it, and it ends with the last hook.
    auto drawing = std::make_shared<SceneDrawing>();
    Application::Hooks& hooks = app.GetHooks();
    // The capture copies the earlier hook before the assignment replaces it; an empty one tests
    // false and is skipped.
    hooks.drawWorld = [drawing, previous = hooks.drawWorld](const DrawContext& c) {
        drawing->DrawWorld(c);
        if (previous) {
            previous(c);
        }
    };
    hooks.drawUI = [drawing, previous = hooks.drawUI](const DrawContext& c) {
        drawing->DrawUI(c);
        if (previous) {
            previous(c);
        }
    };
    hooks.event = [previous = hooks.event](const SDL_Event& e) {
        EventSystem::HandleEvent(e);
        if (previous) {
            previous(e);
        }
    };
    hooks.shutdown = [drawing, previous = hooks.shutdown](Application& a) {
        // Here the earlier hook runs first, while the Renderer2D and the cached picture still
        // exist.
        if (previous) {
            previous(a);
        }
        drawing->Release();
    };
}

Renderer2D& SceneDrawing::RendererFor(SDL_Renderer* renderer)
{
    if (!m_Renderer || m_Sdl != renderer) {
        // The cached picture is a texture of the old SDL renderer, so it goes before a Renderer2D
        // is made for the new one.
        m_Backdrop.Release();
        m_Renderer = std::make_unique<Renderer2D>(renderer);
        m_Sdl = renderer;
    }
    return *m_Renderer;
}

void SceneDrawing::DrawWorld(const DrawContext& c)
{
    if (c.renderer == nullptr || c.width <= 0 || c.height <= 0) {
        return;
    }
    WorldRenderer::Draw(RendererFor(c.renderer), c.scene, c.camera, c.width, c.height, &m_Backdrop);
}

void SceneDrawing::DrawUI(const DrawContext& c)
{
    if (c.renderer == nullptr || c.width <= 0 || c.height <= 0) {
        return;
    }
    UIRenderer::Draw(RendererFor(c.renderer), c.scene, c.width, c.height);
}

void SceneDrawing::Release()
{
    // Clearing the pointer as well makes the next RendererFor call start afresh.
    m_Backdrop.Release();
    m_Renderer.reset();
    m_Sdl = nullptr;
}

} // namespace engine
