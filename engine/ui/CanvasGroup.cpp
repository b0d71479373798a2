/*
 * Folds the enabled groups from an object up to its root into one state: alphas multiply, so 0.5
 * inside 0.5 gives 0.25, and one flag turned off anywhere wins.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace engine {

CanvasGroup::State CanvasGroup::Evaluate(const GameObject& object)
{
    State state;
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        bool stop = false;
        for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (!group->IsEnabled()) {
                continue;
            }
            state.alpha *= group->m_Alpha;
            state.interactable = state.interactable && group->m_Interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->m_BlocksRaycasts;
            stop = stop || group->m_IgnoreParentGroups;
        }
        // Checked after the whole object is read, so a group that ignores its parents still
        // combines with others on the same object.
        if (stop) {
            break;
        }
    }
    return state;
}

} // namespace engine
