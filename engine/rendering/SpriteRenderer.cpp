#include "engine/rendering/SpriteRenderer.h"

#include "engine/render/Renderer2D.h"
#include "engine/scene/Transform.h"

namespace engine {

void SpriteRenderer::Submit(Renderer2D& renderer)
{
    if (!m_Sprite.Valid()) {
        return;
    }
    const Transform& t = GetTransform();
    SpriteDraw draw;
    draw.position = t.Position().XY();
    draw.rotation = t.Rotation();
    draw.scale = t.LossyScale().XY();
    draw.color = m_Color;
    draw.flipX = m_FlipX;
    draw.flipY = m_FlipY;
    renderer.DrawSprite(m_Sprite, draw, Key());
}

} // namespace engine
