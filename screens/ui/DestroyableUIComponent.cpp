/*
 * Places, shows and destroys a UI element on either kind of canvas. Awake records whether the
 * canvas is in world space, and the position methods branch on that flag: world-space elements use
 * the transform, the others convert between canvas units and screen pixels. The screen-position
 * pair builds on Position and SetPosition. Destroy sets the flag that makes later Show calls do
 * nothing.
 */
#include "screens/ui/DestroyableUIComponent.h"

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace screens {

void DestroyableUIComponent::Awake()
{
    const auto* canvas = GetGameObject().GetComponentInParent<engine::Canvas>(true);
    isWorldSpaceCanvas = canvas != nullptr && canvas->RenderMode() == engine::ERenderMode::WorldSpace;
}

engine::RectTransform* DestroyableUIComponent::UiRect() const
{
    // Only a found rectangle is kept; a null result is looked up again on the next call.
    if (m_UiRect == nullptr) {
        m_UiRect = GetComponent<engine::RectTransform>();
    }
    return m_UiRect;
}

engine::Camera* DestroyableUIComponent::UiCamera() const
{
    if (m_UiCamera == nullptr) {
        m_UiCamera = engine::Camera::Main();
    }
    return m_UiCamera;
}

engine::Vector3 DestroyableUIComponent::Position() const
{
    engine::RectTransform* rect = UiRect();
    if (isWorldSpaceCanvas || rect == nullptr) {
        return GetTransform().Position();
    }
    const engine::Canvas* canvas = rect->GetCanvas();
    if (canvas == nullptr) {
        return GetTransform().Position();
    }
    // The local origin is the pivot, so this is the pivot's place, whatever the rectangle's size.
    const engine::Vector2 screen = canvas->CanvasToScreen(rect->LocalToCanvas({0.0f, 0.0f}));
    return {screen.x, screen.y, 0.0f};
}

void DestroyableUIComponent::SetPosition(engine::Vector3 position)
{
    engine::RectTransform* rect = UiRect();
    // Without a rectangle or canvas there is nothing to convert with, so the value goes to the
    // transform unchanged.
    if (isWorldSpaceCanvas || rect == nullptr || rect->GetCanvas() == nullptr) {
        GetTransform().SetPosition(position);
        return;
    }
    // Move the pivot by the canvas distance between where it is and where it
    // should be; the anchors stay.
    const engine::Canvas* canvas = rect->GetCanvas();
    const engine::Vector2 now = rect->LocalToCanvas({0.0f, 0.0f});
    const engine::Vector2 wanted = canvas->ScreenToCanvas({position.x, position.y});
    // With the pivot at canvas (100, 50) and (130, 40) wanted, the anchored position changes by
    // (30, -10).
    rect->SetAnchoredPosition(rect->AnchoredPosition() + (wanted - now));
}

engine::Vector2 DestroyableUIComponent::ScreenPosition() const
{
    const engine::Vector3 p = Position();
    if (isWorldSpaceCanvas && UiCamera() != nullptr) {
        const engine::Vector3 s = UiCamera()->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    return {p.x, p.y};
}

void DestroyableUIComponent::SetScreenPosition(engine::Vector2 position)
{
    if (isWorldSpaceCanvas && UiCamera() != nullptr) {
        SetPosition(UiCamera()->ScreenToWorldPoint({position.x, position.y, 0.0f}));
        return;
    }
    SetPosition({position.x, position.y, 0.0f});
}

engine::Vector2 DestroyableUIComponent::Size() const
{
    engine::RectTransform* rect = UiRect();
    return rect != nullptr ? rect->Size() : engine::Vector2{};
}

void DestroyableUIComponent::Show(bool show)
{
    if (destroyed || IsDestroyRequested()) {
        return;
    }
    // The object is toggled first, so OnShow already sees its new active state.
    GetGameObject().SetActive(show);
    OnShow(show);
}

void DestroyableUIComponent::Destroy()
{
    if (destroyed) {
        return;
    }
    // Set before the scene is asked, so a repeated call returns above.
    destroyed = true;
    if (!IsDestroyRequested()) {
        GetScene().Destroy(&GetGameObject());
    }
}

} // namespace screens
