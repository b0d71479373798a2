#include "screens/tutorial/TutorialPlacement.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace screens {

void PlaceAtScreenPoint(engine::GameObject& element, engine::Vector2 screenPoint, engine::Vector2 offset)
{
    auto* rect = element.GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect != nullptr ? rect->GetCanvas() : nullptr;
    if (canvas == nullptr) {
        return;
    }
    // The pivot moves by the canvas distance between where it is and where
    // it should be: right for any anchors and parents without scale.
    const engine::Vector2 now = rect->LocalToCanvas({0.0f, 0.0f});
    const engine::Vector2 wanted = canvas->ScreenToCanvas(screenPoint) + offset;
    rect->SetAnchoredPosition(rect->AnchoredPosition() + (wanted - now));
}

} // namespace screens
