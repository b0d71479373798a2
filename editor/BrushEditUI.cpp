/*
 * Passes values both ways between two sliders and a brush, in slider units of 0 to 1.
 */
#include "editor/BrushEditUI.h"

#include "editor/Brush.h"
#include "engine/ui/Slider.h"

namespace editor {

void BrushEditUI::Awake()
{
    if (brush == nullptr) {
        return;
    }
    if (brushSize != nullptr) {
        brushSize->SetValueWithoutNotify(brush->size / SIZE_MULTIPLIER);
    }
    if (brushIntensity != nullptr) {
        brushIntensity->SetValueWithoutNotify(brush->intensity / INTENSITY_MULTIPLIER);
    }
}

void BrushEditUI::OnBrushValueChange()
{
    if (brush == nullptr || brushSize == nullptr || brushIntensity == nullptr) {
        return;
    }
    // Init takes both values and recomputes pointCap, so a change of either slider reads both.
    brush->Init(brushSize->Value() * SIZE_MULTIPLIER, brushIntensity->Value() * INTENSITY_MULTIPLIER);
}

} // namespace editor
