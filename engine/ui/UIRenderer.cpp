/*
 * Builds the draw list afresh on each pass: CanvasesOf picks the canvases, Collect walks the
 * object tree of each, and Draw sends the graphics to the renderer between BeginFrame and
 * EndFrame. List order is layering order, so sorting or regrouping it changes what covers what.
 */
#include "engine/ui/UIRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <exception>
#include <string>

namespace engine {

namespace {

void Collect(const GameObject& object, const Canvas& root, std::vector<Graphic*>& found)
{
    // An inactive object cuts off its whole subtree.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // The root must be exempt or the walk would end at once. A disabled nested canvas does not
    // stop it, so the graphics below are drawn with this root.
    if (const Canvas* c = object.GetComponent<Canvas>(); c != nullptr && c != &root && c->IsEnabled()) {
        return;
    }
    // An object's own graphics come before its children's, which puts children on top.
    for (Graphic* g : object.GetComponents<Graphic>()) {
        if (g->IsActiveAndEnabled()) {
            found.push_back(g);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Collect(*object.GetChild(i), root, found);
    }
}

} // namespace

std::vector<Graphic*> UIRenderer::GraphicsInDrawOrder(const Canvas& canvas)
{
    std::vector<Graphic*> found;
    Collect(canvas.GetGameObject(), canvas, found);
    return found;
}

std::vector<Canvas*> UIRenderer::CanvasesOf(const Scene* scene)
{
    std::vector<Canvas*> found;
    for (Canvas* c : Canvas::SortedCanvases()) {
        if (scene == nullptr || &c->GetScene() == scene) {
            found.push_back(c);
        }
    }
    return found;
}

void UIRenderer::Draw(Renderer2D& renderer, const Scene& scene, int width, int height)
{
    OrthoView view;
    view.outputWidth = width;
    view.outputHeight = height;
    renderer.BeginFrame(view);
    for (Canvas* canvas : CanvasesOf(&scene)) {
        for (Graphic* g : GraphicsInDrawOrder(*canvas)) {
            // Caught per element, so the remaining graphics and EndFrame still get their turn.
            try {
                const float alpha = CanvasGroup::Evaluate(g->GetGameObject()).alpha;
                if (alpha > 0.0f) {
                    g->Draw(renderer, alpha);
                }
            } catch (const std::exception& e) {
                Log::Exception("Drawing UI element '" + g->GetGameObject().Name() + "' failed: " + e.what(), "");
            }
        }
    }
    renderer.EndFrame();
}

} // namespace engine
