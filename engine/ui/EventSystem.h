#pragma once

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"

#include <vector>

union SDL_Event;

namespace engine {

class Graphic;
class UIPointerHandler;

// Routes the pointer to the UI. Each frame (its Update; make it early so it
// runs before the components that ask Input::IsPointerOverUI) it hit-tests the
// canvases of the current scene from the top-most element down: an element
// counts when it is active and enabled, a raycast target, under the pointer,
// and no canvas group above it turns blocksRaycasts off. The first active
// UIPointerHandler on the hit element or its parents gets enter/exit, down,
// up, click (down and up on the same handler) and drag (pointer moved while
// held). Keyboard events go to the focused input field. While enabled it
// answers Input's "pointer over a UI element" query. The pointer state
// (pressed, hovered, focused handler) is class-wide, reset by
// engine::ClassWide::ResetAll(), and forgets handlers as they are freed.
class EventSystem : public Component {
public:
    // The first enabled EventSystem, or nullptr.
    static EventSystem* Current();

    // Elements under a screen point, top-most first.
    static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
    static Graphic* Raycast(Vector2 screenPoint);
    static bool IsPointOverUI(Vector2 screenPoint);
    // The handler that would take the pointer at a screen point (nullptr when
    // the top element has none, or nothing is hit).
    static UIPointerHandler* HandlerAt(Vector2 screenPoint);

    static UIPointerHandler* Pressed();
    static UIPointerHandler* Hovered();
    static UIPointerHandler* Focused();
    // Gives the keyboard focus; the previous holder gets OnUIDeselect.
    static void SetFocused(UIPointerHandler* handler);
    // Passes an SDL keyboard/text event to the focused input field.
    static bool HandleEvent(const SDL_Event& event);
    static void Forget(const UIPointerHandler* handler);
    static void Reset();

    // One step of pointer routing from Input's state (called by Update).
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Process(); }
};

} // namespace engine
