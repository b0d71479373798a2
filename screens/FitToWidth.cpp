/*
 * Recomputes the scale from the parent's current width, and leaves it alone when the parent has no
 * rectangle or no content width is set.
 */
#include "screens/FitToWidth.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace screens {

void FitToWidth::Fit()
{
    engine::GameObject* parentObject = GetGameObject().Parent();
    const engine::RectTransform* parent =
        parentObject != nullptr ? parentObject->GetComponent<engine::RectTransform>() : nullptr;
    if (parent == nullptr || contentWidth <= 0.0f) {
        return;
    }
    const float available = parent->Size().x - 2.0f * margin;
    // A parent 500 wide with a margin of 10 leaves 480, so a row of 600 gets 0.8. With no room
    // left the scale is 1, never zero or negative.
    m_Scale = available > 0.0f ? std::min(1.0f, available / contentWidth) : 1.0f;
    engine::Transform& t = GetTransform();
    t.SetLocalScale({m_Scale, m_Scale, t.LocalScale().z});
}

} // namespace screens
