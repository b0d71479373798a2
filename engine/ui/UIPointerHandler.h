#pragma once

#include "engine/core/MathTypes.h"

namespace engine {

// What the EventSystem tells a UI element about the pointer: where it is now,
// where it went down, and how far it moved since the last event (output pixels,
// y down).
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
};

// Implemented by UI components that take the pointer (buttons, toggles,
// sliders, input fields, screens' own click areas). The EventSystem sends the
// events to the first active handler on the element under the pointer or its
// parents. Leaving the handler's life forgets it in the EventSystem, so no
// event reaches a freed handler. A handler never deletes itself in a callback.
class UIPointerHandler {
public:
    UIPointerHandler() = default;
    UIPointerHandler(const UIPointerHandler&) = delete;
    UIPointerHandler& operator=(const UIPointerHandler&) = delete;
    virtual ~UIPointerHandler();

    virtual void OnUIPointerEnter(const PointerEventData&) {}
    virtual void OnUIPointerExit(const PointerEventData&) {}
    virtual void OnUIPointerDown(const PointerEventData&) {}
    virtual void OnUIPointerUp(const PointerEventData&) {}
    // Down and up on the same handler.
    virtual void OnUIPointerClick(const PointerEventData&) {}
    // The pointer moved while held after going down on this handler.
    virtual void OnUIDrag(const PointerEventData&) {}
    // The EventSystem gave the keyboard focus to another element (or none).
    virtual void OnUIDeselect() {}
};

} // namespace engine
