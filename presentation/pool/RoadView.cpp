/*
 * Draws a road as a two-point line in its object's own space, so rotating and moving the object is
 * enough to lay it between towns.
 */
#include "presentation/pool/RoadView.h"

#include "engine/rendering/LineRenderer.h"
#include "engine/scene/GameObject.h"

namespace pres {

void RoadView::Awake()
{
    spriteRenderer = GetComponent<engine::LineRenderer>();
    if (spriteRenderer != nullptr) {
        defaultColor = spriteRenderer->GetColor();
        // The authored width becomes size.y, which the pool passes back when it sets a length.
        size.y = spriteRenderer->Width();
    }
}

void RoadView::SetColor(engine::Color color)
{
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetColor(color);
    }
}

void RoadView::SetDefaultColor()
{
    SetColor(defaultColor);
}

void RoadView::SetHighLightColor()
{
    SetColor(highLightColor);
}

engine::Color RoadView::Color() const
{
    return spriteRenderer != nullptr ? spriteRenderer->GetColor() : defaultColor;
}

void RoadView::SetSize(engine::Vector2 newSize)
{
    size = newSize;
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetWidth(size.y);
        // A length of 4 gives ends at x -2 and 2.
        spriteRenderer->SetPoints({{-size.x * 0.5f, 0.0f, 0.0f}, {size.x * 0.5f, 0.0f, 0.0f}});
    }
}

} // namespace pres
