/*
 * Keeps a class-wide list of enabled renderers and draws those of one scene through a Renderer2D.
 * Draw first serves pending captures, stops there if the world is covered, then lets the backdrop
 * cache take out what it can picture and submits the rest. DrawStill is the plain path: it clears,
 * uses no cache and can filter by object layer. Submission order is list order; each item carries
 * a sort key for the Renderer2D.
 */
#include "engine/rendering/WorldRenderer.h"

#include "engine/camera/Camera.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer2D.h"
#include "engine/rendering/BackdropCache.h"
#include "engine/rendering/IWorldCapture.h"
#include "engine/rendering/RendererComponent.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <exception>
#include <string>

namespace engine {

namespace {

// The pointers are not owned. A renderer is listed from OnEnable to OnDisable, so it must be
// disabled before it is destroyed.
std::vector<RendererComponent*>& List()
{
    static std::vector<RendererComponent*> list;
    return list;
}

// The scene is only compared by address, never read through.
struct CaptureRequest {
    const Scene* scene;
    IWorldCapture* capture;
};

std::vector<CaptureRequest>& Captures()
{
    static std::vector<CaptureRequest> captures;
    return captures;
}

// The captures a pass is serving: one served may cancel another not served
// yet (by going away), which CancelCapture then takes out of here too.
std::vector<IWorldCapture*>& Serving()
{
    static std::vector<IWorldCapture*> serving;
    return serving;
}

// Serves the captures asked of a pass of `scene`, each once, in the order
// they were asked; one that asks again while served is served next pass.
void ServeCaptures(Renderer2D& renderer, const Scene& scene, const Camera* camera, int width, int height)
{
    std::vector<IWorldCapture*>& serving = Serving();
    // Matching requests move out before any is served, so one made during serving lands in
    // Captures and waits for the next pass. Requests for other scenes stay.
    std::erase_if(Captures(), [&](const CaptureRequest& r) {
        if (r.scene == &scene) {
            serving.push_back(r.capture);
            return true;
        }
        return false;
    });
    while (!serving.empty()) {
        // The entry is removed before the call and the list is read afresh each round, because
        // CaptureWorld may cancel others and so erase from it.
        IWorldCapture* capture = serving.front();
        serving.erase(serving.begin());
        try {
            capture->CaptureWorld(renderer, camera, width, height);
        } catch (const std::exception& e) {
            Log::Exception(std::string("Capturing the world failed: ") + e.what(), "");
        }
    }
}

bool& CoveredFlag()
{
    static bool covered = false;
    return covered;
}

const bool registered = ClassWide::Register("WorldRenderer", [] { WorldRenderer::Reset(); });

} // namespace

void WorldRenderer::Add(RendererComponent& renderer)
{
    auto& list = List();
    // Adding twice keeps one entry, so a renderer is not submitted twice in a pass.
    if (std::find(list.begin(), list.end(), &renderer) == list.end()) {
        list.push_back(&renderer);
    }
}

void WorldRenderer::Remove(RendererComponent& renderer)
{
    std::erase(List(), &renderer);
}

std::size_t WorldRenderer::Count()
{
    return List().size();
}

OrthoView WorldRenderer::ViewOf(const Camera* camera, int width, int height)
{
    // Without a camera, the centre and half height keep the defaults of OrthoView.
    OrthoView view;
    view.outputWidth = width;
    view.outputHeight = height;
    if (camera != nullptr) {
        view.centre = camera->Position().XY();
        view.halfHeight = camera->OrthographicSize();
    }
    return view;
}

std::vector<RendererComponent*> WorldRenderer::RenderersOf(const Scene& scene)
{
    std::vector<RendererComponent*> found;
    for (RendererComponent* r : List()) {
        if (&r->GetScene() == &scene) {
            found.push_back(r);
        }
    }
    return found;
}

void WorldRenderer::DrawStill(Renderer2D& renderer, const Scene& scene, const Camera* camera, int width, int height,
                              LayerMask layers)
{
    // RenderersOf returns a new vector, so a Submit that enables or disables renderers changes the
    // class-wide list and not the one being walked.
    std::vector<RendererComponent*> renderers = RenderersOf(scene);
    std::erase_if(renderers, [layers](const RendererComponent* r) {
        return !r->IsActiveAndEnabled() || r->IsDestroyRequested() || !layers.Contains(r->GetGameObject().Layer());
    });
    const Color background = camera != nullptr ? camera->BackgroundColor() : Color::Black();
    renderer.BeginFrame(ViewOf(camera, width, height));
    // Alpha is forced to 1, so the still starts from an opaque background whatever the camera's
    // colour holds.
    renderer.Clear(background.WithAlpha(1.0f));
    for (RendererComponent* r : renderers) {
        // Checked again because an earlier Submit in this loop may have disabled this renderer or
        // asked for its destruction.
        if (!r->IsActiveAndEnabled() || r->IsDestroyRequested()) {
            continue;
        }
        // A renderer that throws is logged and passed over; the others are still submitted and
        // EndFrame is still reached.
        try {
            r->Submit(renderer);
        } catch (const std::exception& e) {
            Log::Exception("Drawing '" + r->GetGameObject().Name() + "' failed: " + e.what(), "");
        }
    }
    renderer.EndFrame();
}

void WorldRenderer::RequestCapture(const Scene& scene, IWorldCapture& capture)
{
    // A capture has at most one pending request. Asking again before it is served does nothing,
    // even for another scene.
    if (!CapturePending(capture)) {
        Captures().push_back({&scene, &capture});
    }
}

void WorldRenderer::CancelCapture(const IWorldCapture& capture)
{
    std::erase_if(Captures(), [&capture](const CaptureRequest& r) { return r.capture == &capture; });
    // A pass may already have moved the request to the serving list, so it is erased there too and
    // the pointer is not called later.
    std::erase(Serving(), &capture);
}

bool WorldRenderer::CapturePending(const IWorldCapture& capture)
{
    // A capture being served is no longer in this list, so it counts as not pending and may ask
    // again from inside CaptureWorld.
    const auto& all = Captures();
    return std::any_of(all.begin(), all.end(), [&capture](const CaptureRequest& r) { return r.capture == &capture; });
}

void WorldRenderer::Draw(Renderer2D& renderer, const Scene& scene, const Camera* camera, int width, int height,
                         BackdropCache* backdrop)
{
    // This comes before the covered test, so captures are served even while the world itself is
    // not drawn. It also comes before BeginFrame, leaving a capture free to run a frame of its own
    // on the same renderer, as DrawStill does.
    ServeCaptures(renderer, scene, camera, width, height);
    if (CoveredFlag()) {
        return;
    }
    const OrthoView view = ViewOf(camera, width, height);
    // A renderer's Submit may enable or disable others: walk a copy.
    std::vector<RendererComponent*> renderers = RenderersOf(scene);
    std::erase_if(renderers,
                  [](const RendererComponent* r) { return !r->IsActiveAndEnabled() || r->IsDestroyRequested(); });
    const Texture* picture = nullptr;
    if (backdrop != nullptr) {
        const Color background = camera != nullptr ? camera->BackgroundColor() : Color::Black();
        // Prepare may shorten the vector: renderers already in the picture are taken out, so the
        // loop below does not draw them a second time. A null result leaves all of them to the
        // loop.
        picture = backdrop->Prepare(renderer, view, background, renderers);
    }
    renderer.BeginFrame(view);
    // The copy goes in before the other renderers because it is opaque and would cover them.
    if (picture != nullptr) {
        renderer.CopyOpaque(*picture);
    }
    for (RendererComponent* r : renderers) {
        if (!r->IsActiveAndEnabled() || r->IsDestroyRequested()) {
            continue;
        }
        try {
            r->Submit(renderer);
        } catch (const std::exception& e) {
            Log::Exception("Drawing '" + r->GetGameObject().Name() + "' failed: " + e.what(), "");
        }
    }
    renderer.EndFrame();
}

bool WorldRenderer::Covered()
{
    return CoveredFlag();
}

void WorldRenderer::SetCovered(bool covered)
{
    CoveredFlag() = covered;
}

void WorldRenderer::Reset()
{
    // Renderers still enabled are dropped as well and are not drawn until they are added again.
    List().clear();
    Captures().clear();
    Serving().clear();
    CoveredFlag() = false;
}

} // namespace engine
