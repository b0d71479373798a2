/*
 * Sizes an element from its parent's current size and a fixed ratio, centring it on the parent; a
 * missing rectangle, mode None or a non-positive ratio leaves the layout untouched.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void AspectRatioFitter::Fit()
{
    auto* rect = GetComponent<RectTransform>();
    GameObject* parentObject = GetGameObject().Parent();
    const RectTransform* parent = parentObject != nullptr ? parentObject->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr || parent == nullptr || aspectMode == EAspectMode::None || aspectRatio <= 0.0f) {
        return;
    }
    const Vector2 size = parent->Size();
    // An empty parent has no shape to compare, and a zero height would divide by zero below.
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    const bool parentWider = size.x / size.y > aspectRatio;
    // Fitting inside keeps the parent's shorter side; covering its longer.
    const bool matchWidth = (aspectMode == EAspectMode::EnvelopeParent) == parentWider;
    // For a 2000 by 1000 parent and ratio 1.5 the parent is wider: EnvelopeParent matches the
    // width and gives 2000 by about 1333, FitInParent matches the height and gives 1500 by 1000.
    const Vector2 fitted = matchWidth ? Vector2{size.x, size.x / aspectRatio} : Vector2{size.y * aspectRatio, size.y};
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeDelta(fitted);
}

} // namespace engine
