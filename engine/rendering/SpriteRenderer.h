#pragma once

#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"
#include "engine/rendering/RendererComponent.h"

namespace engine {

// Draws one sprite at its object's world placement (position of the pivot,
// rotation about z, lossy scale), tinted and optionally mirrored. Holds the
// sprite as a value; the sprite's texture belongs to its atlas, which must
// outlive the drawing. An empty sprite draws nothing.
class SpriteRenderer : public RendererComponent {
public:
    const Sprite& GetSprite() const { return m_Sprite; }
    void SetSprite(const Sprite& sprite) { m_Sprite = sprite; }
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    bool FlipX() const { return m_FlipX; }
    void SetFlipX(bool flip) { m_FlipX = flip; }
    bool FlipY() const { return m_FlipY; }
    void SetFlipY(bool flip) { m_FlipY = flip; }

    void Submit(Renderer2D& renderer) override;
    // The sprite, tint, mirroring and world placement: a sprite that stands
    // still (scenery) can be kept in the world pass's backdrop picture.
    bool AppendDrawState(std::vector<unsigned char>& state) const override;

private:
    Sprite m_Sprite;
    Color m_Color = Color::White();
    bool m_FlipX = false;
    bool m_FlipY = false;
};

} // namespace engine
