/*
 * Converts points between canvas units and output pixels, and keeps the list of enabled canvases.
 * Overlay canvases convert by dividing or multiplying by the scale factor and flipping y, while
 * world-space ones go through the object's transform and a camera view. Enabling and disabling
 * edit the shared list, and sorting works on a copy, so the list itself stays in enable order.
 */
#include "engine/ui/Canvas.h"

#include "engine/app/Screen.h"
#include "engine/camera/Camera.h"
#include "engine/core/ClassWide.h"
#include "engine/render/ViewTransform.h"
#include "engine/rendering/WorldRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Canvas*>& List()
{
    // Built on first use, so it is ready whatever order static initialisers run in.
    static std::vector<Canvas*> list;
    return list;
}

// Initialising this constant is what registers the reset; its value is not read.
const bool registered = ClassWide::Register("Canvas", [] { Canvas::Reset(); });

} // namespace

Vector2Int Canvas::OutputSize() const
{
    // An override counts only when both sides are positive, so {800, 0} still yields the Screen's
    // size.
    if (m_Output.x > 0 && m_Output.y > 0) {
        return m_Output;
    }
    return {Screen::Width(), Screen::Height()};
}

float Canvas::ScaleFactor() const
{
    if (m_RenderMode == ERenderMode::WorldSpace) {
        return 1.0f;
    }
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    // A disabled scaler counts the same as none.
    if (scaler == nullptr || !scaler->IsEnabled()) {
        return 1.0f;
    }
    const Vector2Int out = OutputSize();
    return scaler->ScaleFactorFor(out.x, out.y);
}

Vector2 Canvas::ReferenceSize() const
{
    if (m_RenderMode == ERenderMode::WorldSpace) {
        return m_WorldSize;
    }
    const Vector2Int out = OutputSize();
    const float scale = ScaleFactor();
    // An output of 1920 by 1080 at scale 2 is laid out as 960 by 540 units.
    return {static_cast<float>(out.x) / scale, static_cast<float>(out.y) / scale};
}

Vector2 Canvas::WorldLocal(Vector2 canvasPoint) const
{
    // Canvas points count from the lower-left corner but the object's transform from the middle,
    // so on a 100 by 100 canvas (0, 0) becomes (-50, -50).
    return {canvasPoint.x - m_WorldSize.x * 0.5f, canvasPoint.y - m_WorldSize.y * 0.5f};
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const
{
    const Vector2Int out = OutputSize();
    if (m_RenderMode == ERenderMode::WorldSpace) {
        const Camera* camera = m_WorldCamera != nullptr ? m_WorldCamera : Camera::Main();
        if (out.x <= 0 || out.y <= 0) {
            return {};
        }
        const ViewTransform view(WorldRenderer::ViewOf(camera, out.x, out.y));
        return view.WorldToScreen(GetTransform().TransformPoint(WorldLocal(p)).XY());
    }
    const float scale = ScaleFactor();
    // With an output 1080 high and scale 2, (10, 20) lands on pixel (20, 1040).
    return {p.x * scale, static_cast<float>(out.y) - p.y * scale};
}

Vector2 Canvas::ScreenToCanvas(Vector2 s) const
{
    const Vector2Int out = OutputSize();
    if (m_RenderMode == ERenderMode::WorldSpace) {
        const Camera* camera = m_WorldCamera != nullptr ? m_WorldCamera : Camera::Main();
        if (out.x <= 0 || out.y <= 0) {
            return {};
        }
        const ViewTransform view(WorldRenderer::ViewOf(camera, out.x, out.y));
        const Vector3 local = GetTransform().InverseTransformPoint(view.ScreenToWorld(s));
        // Adding half the size undoes the shift made by WorldLocal, so the two conversions must
        // change together.
        return {local.x + m_WorldSize.x * 0.5f, local.y + m_WorldSize.y * 0.5f};
    }
    const float scale = ScaleFactor();
    return {s.x / scale, (static_cast<float>(out.y) - s.y) / scale};
}

Rect Canvas::CanvasToScreenRect(Rect r) const
{
    const Vector2 a = CanvasToScreen({r.x, r.y});
    const Vector2 b = CanvasToScreen({r.XMax(), r.YMax()});
    // The y flip puts the canvas rectangle's lower corner at the larger pixel y, so the corners
    // are put in order again to keep width and height from going negative.
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

const std::vector<Canvas*>& Canvas::Enabled()
{
    return List();
}

std::vector<Canvas*> Canvas::SortedCanvases()
{
    std::vector<Canvas*> sorted = List();
    // The sort must be stable, as canvases with equal keys rely on it to keep their enable order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Canvas* a, const Canvas* b) {
        const bool aWorld = a->m_RenderMode == ERenderMode::WorldSpace;
        const bool bWorld = b->m_RenderMode == ERenderMode::WorldSpace;
        if (aWorld != bWorld) {
            return aWorld;
        }
        return a->m_SortingOrder < b->m_SortingOrder;
    });
    return sorted;
}

void Canvas::OnEnable()
{
    auto& list = List();
    // A second entry would make the canvas appear twice in the sorted list.
    if (std::find(list.begin(), list.end(), this) == list.end()) {
        list.push_back(this);
    }
}

void Canvas::OnDisable()
{
    std::erase(List(), this);
}

void Canvas::Reset()
{
    List().clear();
}

} // namespace engine
