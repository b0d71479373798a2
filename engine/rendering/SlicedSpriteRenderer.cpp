/*
 * Queues the sprite with its size and the object's scale passed separately, not multiplied here;
 * an invalid sprite queues nothing.
 */
#include "engine/rendering/SlicedSpriteRenderer.h"

#include "engine/render/Renderer2D.h"
#include "engine/scene/Transform.h"

namespace engine {

void SlicedSpriteRenderer::Submit(Renderer2D& renderer)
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
    renderer.DrawSlicedSprite(m_Sprite, m_Size, draw, Key());
}

} // namespace engine
