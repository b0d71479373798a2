#include "engine/rendering/WorldRenderer.h"

#include "engine/camera/Camera.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer2D.h"
#include "engine/rendering/BackdropCache.h"
#include "engine/rendering/RendererComponent.h"

#include <algorithm>
#include <exception>
#include <string>

namespace engine {

namespace {

std::vector<RendererComponent*>& List()
{
    static std::vector<RendererComponent*> list;
    return list;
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

void WorldRenderer::Draw(Renderer2D& renderer, const Scene& scene, const Camera* camera, int width, int height,
                         BackdropCache* backdrop)
{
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
        picture = backdrop->Prepare(renderer, view, background, renderers);
    }
    renderer.BeginFrame(view);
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
    List().clear();
    CoveredFlag() = false;
}

} // namespace engine
