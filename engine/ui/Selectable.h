#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIPointerHandler.h"

namespace engine {

class Graphic;

enum class ESelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

// The tints of a colour transition, and how long the change takes (0: at once).
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.0f;
};

// The base of the interactive UI controls: `interactable` (and every canvas
// group above it), a state (normal, highlighted while the pointer is over it,
// pressed while held, disabled) and a colour-tint transition applied to its
// target graphic (the Graphic on its object unless set). OnStateChanged is
// raised on every change of state. Receives the pointer from the EventSystem;
// a non-interactable control still catches the pointer but does nothing.
class Selectable : public Component, public UIPointerHandler {
public:
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    // Interactable itself and in every canvas group above it.
    bool IsInteractable() const;
    ColorBlock& Colors() { return m_Colors; }
    void SetColors(const ColorBlock& colors) { m_Colors = colors; }
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { m_Target = graphic; }
    ESelectionState State() const;
    Event<ESelectionState>& OnStateChanged() { return m_StateChanged; }

    void OnUIPointerEnter(const PointerEventData&) override { m_Hovered = true; }
    void OnUIPointerExit(const PointerEventData&) override { m_Hovered = false; }
    void OnUIPointerDown(const PointerEventData&) override { m_Held = true; }
    void OnUIPointerUp(const PointerEventData&) override { m_Held = false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Puts the tint of the current state on the target graphic now.
    void ApplyTransition(bool instant);

private:
    bool m_Interactable = true;
    ColorBlock m_Colors;
    Graphic* m_Target = nullptr;
    bool m_Hovered = false;
    bool m_Held = false;
    ESelectionState m_LastState = ESelectionState::Normal;
    Color m_Tint = Color::White();
    Event<ESelectionState> m_StateChanged;
};

} // namespace engine
