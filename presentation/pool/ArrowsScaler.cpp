#include "presentation/pool/ArrowsScaler.h"

#include "engine/rendering/LineRenderer.h"
#include "engine/scene/GameObject.h"

namespace pres {

void ArrowsScaler::Awake()
{
    if (image == nullptr) {
        image = GetComponent<engine::LineRenderer>();
    }
}

void ArrowsScaler::SetSize(engine::Vector2 size)
{
    rect = size;
    if (image != nullptr) {
        image->SetWidth(size.y);
        image->SetPoints({{-size.x * 0.5f, 0.0f, 0.0f}, {size.x * 0.5f, 0.0f, 0.0f}});
    }
}

void ArrowsScaler::Init()
{
    // The texture rectangle spans three times the strip's width in texture
    // repeats, so the chevrons repeat three times per unit of strip.
    repeatLength = 1.0f / 3.0f;
    if (image != nullptr) {
        image->SetTexture(image->Style().texture, repeatLength);
    }
}

void ArrowsScaler::SetColor(engine::Color color)
{
    if (image != nullptr) {
        image->SetColor(color);
    }
}

engine::Color ArrowsScaler::Color() const
{
    return image != nullptr ? image->GetColor() : engine::Color::White();
}

} // namespace pres
