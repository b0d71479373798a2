#include "presentation/town/GrowthBar.h"

#include "engine/rendering/SlicedSpriteRenderer.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace pres {

void GrowthBar::SetProgress(float value)
{
    progress = std::clamp(value, 0.0f, 1.0f);
    if (fill != nullptr) {
        // The fill's pivot is its left end, at the frame's left inner edge.
        const float inset = size.y * 0.2f;
        fill->SetSize({std::max(0.0f, (size.x - 2.0f * inset) * progress), size.y - 2.0f * inset});
        fill->GetTransform().SetLocalPosition({-size.x * 0.5f + inset, 0.0f, -0.01f});
        fill->SetEnabled(progress > 0.0f);
    }
    if (frame != nullptr) {
        frame->SetSize(size);
    }
}

void GrowthBar::SetFillColor(engine::Color color)
{
    if (fill != nullptr) {
        fill->SetColor(color);
    }
}

} // namespace pres
