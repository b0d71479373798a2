#pragma once

#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"
#include "engine/rendering/RendererComponent.h"

namespace engine {

// Draws a 9-slice sprite stretched to a size in world units (before the
// object's scale), its borders kept at their own size, at the object's world
// placement. Holds the sprite as a value; its texture's owner must outlive
// the drawing. A sprite without borders stretches as a whole.
class SlicedSpriteRenderer : public RendererComponent {
public:
    const Sprite& GetSprite() const { return m_Sprite; }
    void SetSprite(const Sprite& sprite) { m_Sprite = sprite; }
    Vector2 Size() const { return m_Size; }
    void SetSize(Vector2 size) { m_Size = size; }
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }

    void Submit(Renderer2D& renderer) override;

private:
    Sprite m_Sprite;
    Vector2 m_Size{1.0f, 1.0f};
    Color m_Color = Color::White();
};

} // namespace engine
