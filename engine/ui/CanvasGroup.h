#pragma once

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Settings for a UI subtree: its alpha multiplies the alpha of every element
// below it (and of nested groups), `interactable` off makes every selectable
// below it non-interactable, `blocksRaycasts` off lets the pointer pass
// through every element below it. With `ignoreParentGroups` the groups above
// it have no say. A disabled group has no effect. Read by the UI drawing and
// the EventSystem; it never changes the elements.
class CanvasGroup : public Component {
public:
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_BlocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_IgnoreParentGroups = ignore; }

    // What the groups on an object and its parents add up to.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Evaluate(const GameObject& object);

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

} // namespace engine
