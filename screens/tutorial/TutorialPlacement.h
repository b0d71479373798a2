#pragma once

#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
}

namespace screens {

// Moves a screen-space UI element so that its pivot lies on a screen point
// (output pixels, y down), plus `offset` canvas units (y up); its anchors stay.
// Does nothing for an element without a RectTransform or canvas.
void PlaceAtScreenPoint(engine::GameObject& element, engine::Vector2 screenPoint, engine::Vector2 offset = {});

} // namespace screens
