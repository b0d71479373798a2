/*
 * Picks the wide or the tall arrangement by comparing how far each must shrink to fit the parent's
 * room, then applies its sizes and positions to the panel and its columns. It is worked out afresh
 * on each call, so a changed screen or table row shows at the next one.
 */
#include "screens/stats/ResultPanelLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace screens {

namespace {

engine::RectTransform* RectOf(engine::GameObject* object)
{
    return object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
}

float FitScale(engine::Vector2 room, engine::Vector2 size)
{
    // An arrangement without a size scores 0 and so loses to one that fits.
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return 0.0f;
    }
    return std::min({1.0f, room.x / size.x, room.y / size.y});
}

} // namespace

void ResultPanelLayout::Arrange()
{
    const engine::RectTransform* parent = RectOf(&GetGameObject());
    engine::RectTransform* panelRect = RectOf(panel);
    if (parent == nullptr || panelRect == nullptr) {
        return;
    }
    const engine::Vector2 room{parent->Size().x - 2.0f * margin, parent->Size().y - reservedBottom - 2.0f * margin};
    const float wideScale = FitScale(room, wide.panelSize);
    const float tallScale = FitScale(room, tall.panelSize);
    // A tie goes to wide, as when both fit at full size.
    m_Tall = tallScale > wideScale;
    // The floor keeps the scale positive even when the margins leave no room.
    m_Scale = std::max(std::max(wideScale, tallScale), 0.05f);
    // A copy, so the savings below do not pile up in the authored data call after call.
    Arrangement a = m_Tall ? tall : wide;
    if (m_Tall) {
        int emptyAtEnd = 0;
        // Counts back from the end and stops at the first active or null row; a gap between shown
        // rows saves nothing.
        for (auto row = tableRows.rbegin(); row != tableRows.rend() && *row != nullptr && !(*row)->ActiveSelf();
             ++row) {
            ++emptyAtEnd;
        }
        const float saved = rowHeight * static_cast<float>(emptyAtEnd);
        a.panelSize.y -= saved;
        a.chartPosition.y += saved;
    }

    panelRect->SetSizeDelta(a.panelSize);
    // The panel's centre stays in the middle of the room above the buttons.
    panelRect->SetAnchoredPosition({0.0f, reservedBottom * 0.5f});
    engine::Transform& t = panel->GetTransform();
    t.SetLocalScale({m_Scale, m_Scale, t.LocalScale().z});
    if (engine::RectTransform* s = RectOf(stats)) {
        s->SetAnchoredPosition(a.statsPosition);
    }
    if (engine::RectTransform* c = RectOf(chart)) {
        c->SetAnchoredPosition(a.chartPosition);
        c->SetSizeDelta(a.chartSize);
    }
}

} // namespace screens
