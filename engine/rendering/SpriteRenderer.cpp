/*
 * Queues one sprite at the object's world placement and describes the same inputs as bytes for the
 * backdrop cache. The two methods read the transform and sprite separately, so a new input to the
 * drawing has to be added to both.
 */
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

bool SpriteRenderer::AppendDrawState(std::vector<unsigned char>& state) const
{
    const Transform& t = GetTransform();
    const Vector3 position = t.Position();
    const Vector3 scale = t.LossyScale();
    // Everything here is a float, with each flip written as 1 or 0, so the array has no padding
    // and equal values set the same way give equal bytes.
    const float values[] = {position.x,
                            position.y,
                            t.Rotation(),
                            scale.x,
                            scale.y,
                            m_Color.r,
                            m_Color.g,
                            m_Color.b,
                            m_Color.a,
                            m_Sprite.rect.x,
                            m_Sprite.rect.y,
                            m_Sprite.rect.width,
                            m_Sprite.rect.height,
                            m_Sprite.pivot.x,
                            m_Sprite.pivot.y,
                            m_Sprite.pixelsPerUnit,
                            m_FlipX ? 1.0f : 0.0f,
                            m_FlipY ? 1.0f : 0.0f};
    // The texture counts by its address: another texture changes the state, while new pixels in
    // the same one do not. It is appended apart from the floats because it is a pointer.
    const Texture* texture = m_Sprite.texture;
    const auto* bytes = reinterpret_cast<const unsigned char*>(values);
    state.insert(state.end(), bytes, bytes + sizeof(values));
    const auto* pointer = reinterpret_cast<const unsigned char*>(&texture);
    state.insert(state.end(), pointer, pointer + sizeof(texture));
    return true;
}

} // namespace engine
