#pragma once

#include "engine/physics/LayerMask.h"

#include <cstddef>
#include <vector>

namespace engine {

class BackdropCache;
class Camera;
class IWorldCapture;
class Renderer2D;
class RendererComponent;
class Scene;
struct OrthoView;

// The world draw pass: it lists the renderer components that are active and
// enabled (they add and remove themselves) and queues them on a Renderer2D
// with the camera's view; Renderer2D sorts them by sorting layer, order in
// layer and depth. Given a BackdropCache, the backdrop renderers come from its
// picture instead (the output must then be cleared to the camera's background
// colour, as the app loop does). While the screens say the world is covered
// (an opaque full-screen splash) the pass draws nothing. The list and the
// covered flag are class-wide, reset by engine::ClassWide::ResetAll(). Never
// owns a renderer component and never searches the scene.
//
// A pass first serves the captures asked of it (IWorldCapture: the pause
// menu's backdrop), which draw their still with DrawStill into a target of
// their own; the list of requests is class-wide too and never owns them.
class WorldRenderer {
public:
    static void Add(RendererComponent& renderer);
    static void Remove(RendererComponent& renderer);
    static std::size_t Count();

    // The view of a camera over an output size (the whole output: the view has
    // no rotation or viewport). Without a camera: the origin, 5 units high.
    static OrthoView ViewOf(const Camera* camera, int width, int height);
    // BeginFrame with the camera's view, Submit of every listed renderer of
    // `scene`, EndFrame. An exception from one renderer is logged and skips it.
    static void Draw(Renderer2D& renderer, const Scene& scene, const Camera* camera, int width, int height,
                     BackdropCache* backdrop = nullptr);
    // The world as `camera` sees it, drawn whole into the renderer's current
    // target of `width` x `height` pixels (a render target) on the camera's
    // opaque background colour, leaving out the renderers whose object's
    // layer is not in `layers`. No backdrop cache, whatever the cover.
    static void DrawStill(Renderer2D& renderer, const Scene& scene, const Camera* camera, int width, int height,
                          LayerMask layers);
    // Asks the next pass of `scene` (Draw) to call `capture` once, before it
    // draws; asking again before then changes nothing.
    static void RequestCapture(const Scene& scene, IWorldCapture& capture);
    static void CancelCapture(const IWorldCapture& capture);
    static bool CapturePending(const IWorldCapture& capture);
    // Whether something opaque over the whole output hides the world, so the
    // pass need not draw it.
    static bool Covered();
    static void SetCovered(bool covered);
    // The renderers of `scene`, in enable order.
    static std::vector<RendererComponent*> RenderersOf(const Scene& scene);
    static void Reset();
};

} // namespace engine
