/*
 * Sizes an element from its parent's current size and the wanted ratio alone, so running it again
 * each frame gives the same result while the parent keeps its size.
 */
#include "engine/ui/KeepAspect.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void KeepAspect::Fit()
{
    auto* rect = GetComponent<RectTransform>();
    GameObject* parentObject = GetGameObject().Parent();
    const RectTransform* parent = parentObject != nullptr ? parentObject->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr || parent == nullptr || mode == EKeepAspect::Off || widthOverHeight <= 0.0f) {
        return;
    }
    const Vector2 size = parent->Size();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    const bool parentWider = size.x / size.y > widthOverHeight;
    // Inside matches the parent on its tighter side, Cover on its looser one.
    const bool matchWidth = (mode == EKeepAspect::Cover) == parentWider;
    // For a 1000x1000 parent and ratio 2, Inside matches the width and gives 1000x500, Cover
    // matches the height and gives 2000x1000.
    const Vector2 fitted =
        matchWidth ? Vector2{size.x, size.x / widthOverHeight} : Vector2{size.y * widthOverHeight, size.y};
    // With both anchors on one point their span is zero, so the size delta set below is the whole
    // size.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeDelta(fitted);
}

} // namespace engine
