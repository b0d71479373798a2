#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIPointerHandler.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Graphic;

enum class ESelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

// The four ways keyboard and pad navigation leaves a control, in this order.
enum class ENavigationDirection : std::int32_t { Up = 0, Right = 1, Down = 2, Left = 3 };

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
// a non-interactable control still catches the pointer but does nothing of
// its own (OnPointerPressed and OnPointerReleased are raised all the same, so
// a component that takes over the control's press still hears the pointer).
//
// Navigation: a control may name an explicit neighbour per direction; where
// it names none, FindSelectableOn searches the nearest control that way.
// Every enabled Selectable is listed class-wide for that search (reset by
// engine::ClassWide::ResetAll()).
class Selectable : public Component, public UIPointerHandler {
public:
    Selectable() = default;
    ~Selectable() override;

    // Every enabled and active Selectable, in enable order.
    static const std::vector<Selectable*>& AllSelectables();
    // The control that lies best in `direction` (canvas units, y up) from
    // `from` among `candidates` (from itself, inactive and disabled ones are
    // skipped): the one whose centre seen from the edge of `from`'s
    // rectangle in that direction has the largest dot product with the
    // direction divided by its squared distance, so a near control a little
    // off the line beats a far one straight ahead. nullptr when none lies
    // ahead (a dot product above 0).
    static Selectable* FindSelectable(const Selectable& from, Vector2 direction,
                                      const std::vector<Selectable*>& candidates);
    // The unit vector of a navigation direction in canvas units (y up).
    static Vector2 DirectionVector(ENavigationDirection direction);

    // The explicit neighbour in a direction, or nullptr when none is set. A
    // neighbour is a plain pointer: controls that name each other belong to
    // one screen and go together.
    Selectable* ExplicitNeighbour(ENavigationDirection direction) const;
    void SetExplicitNeighbour(ENavigationDirection direction, Selectable* neighbour);
    // The explicit neighbour if set, else the nearest interactable control
    // of AllSelectables() in that direction.
    Selectable* FindSelectableOn(ENavigationDirection direction) const;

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
    void OnUIPointerDown(const PointerEventData& data) override;
    void OnUIPointerUp(const PointerEventData& data) override;
    // The pointer went down or up on this control, interactable or not.
    Event<const PointerEventData&>& OnPointerPressed() { return m_PointerPressed; }
    Event<const PointerEventData&>& OnPointerReleased() { return m_PointerReleased; }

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
    Event<const PointerEventData&> m_PointerPressed;
    Event<const PointerEventData&> m_PointerReleased;
    std::array<Selectable*, 4> m_Explicit{};
};

} // namespace engine
