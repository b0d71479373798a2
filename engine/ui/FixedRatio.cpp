#include "engine/ui/FixedRatio.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void FixedRatio::Fit()
{
    auto* rect = GetComponent<RectTransform>();
    GameObject* parentObject = GetGameObject().Parent();
    const RectTransform* parent = parentObject != nullptr ? parentObject->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr || parent == nullptr || mode == EFixedRatio::Off || widthOverHeight <= 0.0f) {
        return;
    }
    const Vector2 size = parent->Size();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    const bool parentWider = size.x / size.y > widthOverHeight;
    // Inside takes the parent's width when the parent is the narrower shape,
    // Cover when it is the wider one; the other side follows from the ratio.
    const bool matchWidth = (mode == EFixedRatio::Cover) == parentWider;
    const Vector2 fitted =
        matchWidth ? Vector2{size.x, size.x / widthOverHeight} : Vector2{size.y * widthOverHeight, size.y};
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeDelta(fitted);
}

} // namespace engine
