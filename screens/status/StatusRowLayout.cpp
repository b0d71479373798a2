/*
 * Places the active child panels in a grid and scales their container to the free width. Arrange
 * measures that width, picks one or two rows, positions the panels in unscaled units and applies
 * the scale last. It starts from scratch on each call, so panels shown or hidden in between need
 * no notice.
 */
#include "screens/status/StatusRowLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace screens {

void StatusRowLayout::Arrange()
{
    auto* rect = GetComponent<engine::RectTransform>();
    engine::GameObject* parentObject = GetGameObject().Parent();
    const engine::RectTransform* parent =
        parentObject != nullptr ? parentObject->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr || parent == nullptr) {
        return;
    }
    std::vector<engine::RectTransform*> shown;
    for (std::size_t i = 0; i < GetGameObject().ChildCount(); ++i) {
        engine::GameObject* child = GetGameObject().GetChild(i);
        if (child->ActiveSelf()) {
            if (auto* panel = child->GetComponent<engine::RectTransform>()) {
                shown.push_back(panel);
            }
        }
    }
    const int count = static_cast<int>(shown.size());
    const float available = parent->Size().x - rect->AnchoredPosition().x - reservedRight;
    const float pitch = panelSize.x + spacing.x;
    // The last column has no gap after it. With the default sizes three columns take 3 * 214 - 12
    // = 630.
    const auto rowWidth = [&](int columns) { return columns * pitch - spacing.x; };
    // At least one column, so that the width divided by below stays positive when no panel is
    // shown.
    int columns = std::max(1, count);
    m_Rows = 1;
    if (count > 1 && rowWidth(columns) > available) {
        m_Rows = 2;
        // Rounds up, so the first row takes the odd panel: five panels become three and two.
        columns = (count + 1) / 2;
    }
    // With 500 units free, a width of 630 gives a scale of about 0.79; panels are never enlarged.
    // With no free width the scale stays 1, as a zero or negative one would collapse or mirror the
    // row.
    m_Scale = available > 0.0f ? std::min(1.0f, available / rowWidth(columns)) : 1.0f;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        shown[static_cast<std::size_t>(i)]->SetAnchoredPosition({column * pitch, -row * (panelSize.y + spacing.y)});
    }
    engine::Transform& t = GetTransform();
    const engine::Vector3 scale = t.LocalScale();
    t.SetLocalScale({m_Scale, m_Scale, scale.z});
}

} // namespace screens
