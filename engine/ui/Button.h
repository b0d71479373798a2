#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A UI button: OnClick is raised when the pointer goes down and up on it while
// it is interactable (or when Press is called, for keyboard and pad
// navigation). Subscribers hold the token and release it when removed.
class Button : public Selectable {
public:
    Event<>& OnClick() { return m_OnClick; }
    // Clicks the button if it is active and interactable.
    void Press();

    void OnUIPointerClick(const PointerEventData&) override { Press(); }

private:
    Event<> m_OnClick;
};

} // namespace engine
