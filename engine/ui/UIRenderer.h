#pragma once

#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Renderer2D;
class Scene;

// The UI draw pass: every enabled canvas of a scene in Canvas::SortedCanvases
// order, and inside each canvas its graphics depth first in hierarchy order
// (a later sibling on top), each with the alpha of its canvas groups, queued
// as screen items. Stateless; it never changes an element.
class UIRenderer {
public:
    // The active, enabled graphics of a canvas in draw order (bottom first);
    // nested canvases are left to themselves.
    static std::vector<Graphic*> GraphicsInDrawOrder(const Canvas& canvas);
    // The canvases of a scene (all scenes for nullptr), bottom first.
    static std::vector<Canvas*> CanvasesOf(const Scene* scene);
    // BeginFrame over the output, every graphic, EndFrame. An exception from
    // one element is logged and skips it.
    static void Draw(Renderer2D& renderer, const Scene& scene, int width, int height);
};

} // namespace engine
