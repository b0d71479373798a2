/*
 * Resolves an element's layout by recursion up its chain of parents. Size asks the parent for its
 * LocalRect, which in turn needs the parent's Size, while LocalToCanvas carries a point up one
 * parent at a time. The chain ends where ParentRect gives nullptr, and there the canvas's
 * reference size stands in for the parent. CanvasRect and ScreenRect build on those two paths.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

void RectTransform::Stretch()
{
    m_AnchorMin = {0.0f, 0.0f};
    m_AnchorMax = {1.0f, 1.0f};
    m_AnchoredPosition = {};
    m_SizeDelta = {};
}

Canvas* RectTransform::GetCanvas() const
{
    return GetGameObject().GetComponentInParent<Canvas>(true);
}

const RectTransform* RectTransform::ParentRect() const
{
    // The Canvas object's own RectTransform is the canvas itself: the root.
    if (GetGameObject().GetComponent<Canvas>() != nullptr) {
        return nullptr;
    }
    const GameObject* parent = GetGameObject().Parent();
    if (parent == nullptr || parent->GetComponent<Canvas>() != nullptr) {
        return nullptr;
    }
    return parent->GetComponent<RectTransform>();
}

Vector2 RectTransform::PivotInParent(Rect parent) const
{
    // A parent from -50 to 50 with anchors 0 and 1, pivot 0.5 and offset 10 gives -50 + 50 + 10 =
    // 10.
    const Vector2 minPt{parent.x + parent.width * m_AnchorMin.x, parent.y + parent.height * m_AnchorMin.y};
    const Vector2 span{parent.width * (m_AnchorMax.x - m_AnchorMin.x), parent.height * (m_AnchorMax.y - m_AnchorMin.y)};
    return {minPt.x + span.x * m_Pivot.x + m_AnchoredPosition.x, minPt.y + span.y * m_Pivot.y + m_AnchoredPosition.y};
}

namespace {

Rect CanvasRootRect(const Canvas* canvas)
{
    if (canvas == nullptr) {
        // Without a canvas the root is empty, so a top element's size is its size delta alone.
        return {};
    }
    const Vector2 size = canvas->ReferenceSize();
    return {0.0f, 0.0f, size.x, size.y};
}

} // namespace

Vector2 RectTransform::Size() const
{
    if (GetGameObject().GetComponent<Canvas>() != nullptr) {
        const Rect root = CanvasRootRect(GetCanvas());
        return {root.width, root.height};
    }
    const RectTransform* parent = ParentRect();
    const Rect p = parent != nullptr ? parent->LocalRect() : CanvasRootRect(GetCanvas());
    // In a 400 wide parent, anchors 0 and 1 with a delta of -20 give 380; equal anchors give just
    // the delta.
    return {p.width * (m_AnchorMax.x - m_AnchorMin.x) + m_SizeDelta.x,
            p.height * (m_AnchorMax.y - m_AnchorMin.y) + m_SizeDelta.y};
}

Rect RectTransform::LocalRect() const
{
    const Vector2 size = Size();
    if (GetGameObject().GetComponent<Canvas>() != nullptr) {
        return {0.0f, 0.0f, size.x, size.y};
    }
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::LocalToCanvas(Vector2 local) const
{
    if (GetGameObject().GetComponent<Canvas>() != nullptr) {
        return local;
    }
    const RectTransform* parent = ParentRect();
    const Rect p = parent != nullptr ? parent->LocalRect() : CanvasRootRect(GetCanvas());
    const Vector3 scale = GetTransform().LocalScale();
    // The scale applies to the distance from the pivot, so the pivot stays put; points of child
    // elements pass through here too and are scaled with it.
    const Vector2 inParent = PivotInParent(p) + Vector2{local.x * scale.x, local.y * scale.y};
    return parent != nullptr ? parent->LocalToCanvas(inParent) : inParent;
}

Rect RectTransform::CanvasRect() const
{
    const Rect local = LocalRect();
    const Vector2 a = LocalToCanvas({local.x, local.y});
    const Vector2 b = LocalToCanvas({local.XMax(), local.YMax()});
    // A negative scale swaps the two corners, so they are sorted to keep width and height from
    // going negative.
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

Rect RectTransform::ScreenRect() const
{
    const Canvas* canvas = GetCanvas();
    if (canvas == nullptr) {
        return {};
    }
    return canvas->CanvasToScreenRect(CanvasRect());
}

} // namespace engine
