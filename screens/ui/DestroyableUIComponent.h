#pragma once

#include "engine/scene/Component.h"
#include "screens/ui/IUIComponent.h"

namespace engine {
class Camera;
class RectTransform;
} // namespace engine

namespace screens {

// The base of the UI elements that can be shown, hidden, placed and
// destroyed: a component on an element's object (with its RectTransform).
// On a world-space canvas Position is the object's world position and the
// screen position goes through the main camera; on a screen-space canvas
// Position is the element's pivot in output pixels (x right, y down, z 0),
// which is also its screen position. Show toggles the object and then calls
// the OnShow hook; Destroy asks the scene to remove the object, once. Both do
// nothing after Destroy. Owned by its object; never changes the model.
// Used by tests (through ProgressBar and UiText) until the campaign screens
// need it.
class DestroyableUIComponent : public engine::Component, public virtual IUIComponent {
public:
    engine::Vector3 Position() const override;
    void SetPosition(engine::Vector3 position) override;
    engine::Vector2 ScreenPosition() const override;
    void SetScreenPosition(engine::Vector2 position) override;
    engine::Vector2 Size() const override;
    void Show(bool show) override;
    void Destroy() override;

    bool Destroyed() const { return destroyed; }
    bool IsWorldSpaceCanvas() const { return isWorldSpaceCanvas; }
    // The element's rectangle and the main camera, looked up on first use.
    engine::RectTransform* UiRect() const;
    engine::Camera* UiCamera() const;

protected:
    void Awake() override;
    // Runs after every Show; nothing in the base.
    virtual void OnShow(bool /*show*/) {}

    bool destroyed = false;
    bool isWorldSpaceCanvas = false;

private:
    mutable engine::RectTransform* m_UiRect = nullptr;
    mutable engine::Camera* m_UiCamera = nullptr;
};

} // namespace screens
