/*
 * Moves a content element under the pointer and lets it glide after release. The pointer handlers
 * move the content at once and keep the drag flags; LateUpdate then glides, applies the edges and
 * measures the speed that the next glide starts from. Edges and speeds are worked out in canvas
 * units, with PixelsPerUnit converting pointer travel and ParentScale converting to the units of
 * the anchored position. MoveContent does not check the edges, so callers follow it with Fit.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Below this glide speed (canvas units per second) the content stops.
constexpr float STOP_SPEED = 1.0f;
// How quickly the measured drag speed follows the pointer (per second).
constexpr float VELOCITY_FOLLOW = 10.0f;

// The move along one axis that brings [lo, lo + size] back over
// [viewLo, viewLo + viewSize]; a span smaller than the view is centred.
float AxisCorrection(float lo, float size, float viewLo, float viewSize)
{
    // A span of 60 at 5 in a view from 0 to 100 moves by 15, to 20, leaving equal gaps on both
    // sides.
    if (size < viewSize) {
        return viewLo + (viewSize - size) * 0.5f - lo;
    }
    if (lo > viewLo) {
        return viewLo - lo;
    }
    // A span of 200 at -120 ends at 80 in a view from 0 to 100, so it moves by 20. The span is at
    // least as long as the view here, so closing one gap cannot open the other.
    if (lo + size < viewLo + viewSize) {
        return viewLo + viewSize - (lo + size);
    }
    return 0.0f;
}

} // namespace

RectTransform* ScrollRect::Viewport() const
{
    return viewport != nullptr ? viewport : GetComponent<RectTransform>();
}

Vector2 ScrollRect::ParentScale() const
{
    const GameObject* parent = content != nullptr ? content->GetGameObject().Parent() : nullptr;
    const RectTransform* rect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr || parent->GetComponent<Canvas>() != nullptr) {
        return {1.0f, 1.0f};
    }
    // The difference of two mapped points cancels the offsets and leaves the scale gathered over
    // all parents. A zero scale becomes 1 below because MoveContent divides by it.
    const Vector2 origin = rect->LocalToCanvas({0.0f, 0.0f});
    const Vector2 one = rect->LocalToCanvas({1.0f, 1.0f});
    const Vector2 scale{one.x - origin.x, one.y - origin.y};
    return {scale.x != 0.0f ? scale.x : 1.0f, scale.y != 0.0f ? scale.y : 1.0f};
}

float ScrollRect::PixelsPerUnit() const
{
    const Canvas* canvas = content != nullptr ? content->GetCanvas() : nullptr;
    const float factor = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    return factor > 0.0f ? factor : 1.0f;
}

float ScrollRect::CoverScale() const
{
    const RectTransform* view = Viewport();
    if (content == nullptr || view == nullptr) {
        return 1.0f;
    }
    const Rect viewRect = view->CanvasRect();
    const Vector2 size = content->Size();
    const Vector2 parent = ParentScale();
    const float w = size.x * parent.x;
    const float h = size.y * parent.y;
    if (w <= 0.0f || h <= 0.0f) {
        return 1.0f;
    }
    // Content of 200x100 in a 300x200 view needs 1.5 across and 2 up, so 2 covers both. The
    // content's own scale is not in its Size, so the result is a scale to set, not a factor to
    // multiply by.
    return std::max(viewRect.width / w, viewRect.height / h);
}

Vector2 ScrollRect::EdgeCorrection() const
{
    const RectTransform* view = Viewport();
    if (content == nullptr || view == nullptr) {
        return {};
    }
    const Rect viewRect = view->CanvasRect();
    const Rect rect = content->CanvasRect();
    return {AxisCorrection(rect.x, rect.width, viewRect.x, viewRect.width),
            AxisCorrection(rect.y, rect.height, viewRect.y, viewRect.height)};
}

void ScrollRect::MoveContent(Vector2 offset)
{
    if (content == nullptr) {
        return;
    }
    const Vector2 parent = ParentScale();
    const Vector2 at = content->AnchoredPosition();
    // Under a parent scale of 2, a canvas offset of 10 is 5 units of anchored position.
    content->SetAnchoredPosition({at.x + offset.x / parent.x, at.y + offset.y / parent.y});
}

void ScrollRect::Fit()
{
    if (content == nullptr) {
        return;
    }
    if (coverViewport) {
        const float cover = CoverScale();
        Transform& transform = content->GetTransform();
        const Vector3 scale = transform.LocalScale();
        // The scale is only ever raised, so content zoomed in beyond the cover scale keeps its
        // zoom.
        if (scale.x < cover || scale.y < cover) {
            transform.SetLocalScale({std::max(scale.x, cover), std::max(scale.y, cover), scale.z});
        }
    }
    // The edges come after the scale, which changes the rectangle they are measured on.
    MoveContent(EdgeCorrection());
}

void ScrollRect::CentreOn(const RectTransform& element)
{
    const RectTransform* view = Viewport();
    if (content == nullptr || view == nullptr) {
        return;
    }
    // Fitting first settles the scale, so the element's position is measured where it will count;
    // the second Fit pulls the content back if centring opened a gap.
    Fit();
    const Rect viewRect = view->CanvasRect();
    const Vector2 at = element.LocalToCanvas({0.0f, 0.0f});
    MoveContent({viewRect.x + viewRect.width * 0.5f - at.x, viewRect.y + viewRect.height * 0.5f - at.y});
    Fit();
    m_Velocity = {};
}

void ScrollRect::OnUIPointerDown(const PointerEventData&)
{
    m_Velocity = {};
    m_Dragging = true;
    m_DraggedSincePress = false;
    // Forgetting the last position makes the first update after a press only record one, so
    // movement from before the press does not count as drag speed.
    m_HasPrevious = false;
}

void ScrollRect::OnUIDrag(const PointerEventData& e)
{
    if (!m_Dragging) {
        return;
    }
    const Vector2 travel = e.position - e.pressPosition;
    // Once set, the flag stays until the next press, even if the pointer comes back, so it can
    // still be asked after the release. The content itself follows from the first pixel, without
    // waiting for the threshold.
    if (travel.Magnitude() > DRAG_THRESHOLD) {
        m_DraggedSincePress = true;
    }
    // Screen y grows downwards, canvas y upwards.
    const float ppu = PixelsPerUnit();
    MoveContent({horizontal ? e.delta.x / ppu : 0.0f, vertical ? -e.delta.y / ppu : 0.0f});
    Fit();
}

void ScrollRect::OnUIPointerUp(const PointerEventData&)
{
    m_Dragging = false;
    if (!inertia) {
        m_Velocity = {};
    }
}

void ScrollRect::OnDisable()
{
    m_Dragging = false;
    m_Velocity = {};
    m_HasPrevious = false;
}

void ScrollRect::LateUpdate()
{
    if (content == nullptr) {
        return;
    }
    const float dt = Time::UnscaledDeltaTime();
    if (!m_Dragging && (m_Velocity.x != 0.0f || m_Velocity.y != 0.0f) && dt > 0.0f) {
        MoveContent({horizontal ? m_Velocity.x * dt : 0.0f, vertical ? m_Velocity.y * dt : 0.0f});
        // The power makes the slowing independent of the frame rate: at 0.135, half a second keeps
        // about 0.37, and two such steps keep 0.135.
        const float keep = std::pow(decelerationRate, dt);
        m_Velocity = m_Velocity * keep;
        if (m_Velocity.Magnitude() < STOP_SPEED) {
            m_Velocity = {};
        }
    }
    // Read before Fit, which removes the gap; afterwards it would no longer show that an edge was
    // met.
    const Vector2 correction = EdgeCorrection();
    Fit();
    // An edge stops the glide along its axis.
    if (correction.x != 0.0f) {
        m_Velocity.x = 0.0f;
    }
    if (correction.y != 0.0f) {
        m_Velocity.y = 0.0f;
    }
    const Rect rect = content->CanvasRect();
    const Vector2 position{rect.x, rect.y};
    if (m_Dragging && dt > 0.0f) {
        if (m_HasPrevious) {
            // The position is taken after the edges were applied, so content held against an edge
            // measures as still, however far the pointer goes on.
            const Vector2 measured = (position - m_PreviousPosition) / dt;
            // A 0.02 s frame closes a fifth of the difference, which smooths uneven pointer steps;
            // the cap keeps frames longer than 0.1 s from overshooting.
            const float follow = std::min(1.0f, dt * VELOCITY_FOLLOW);
            m_Velocity = m_Velocity + (measured - m_Velocity) * follow;
        }
    }
    // MoveContent ignores the axis switches, so a move from outside could otherwise leave speed on
    // an axis that is off.
    if (!horizontal) {
        m_Velocity.x = 0.0f;
    }
    if (!vertical) {
        m_Velocity.y = 0.0f;
    }
    m_PreviousPosition = position;
    m_HasPrevious = true;
}

} // namespace engine
