/*
 * Draws a texture over the element's pixel rectangle, with the colour DrawColor gives for the
 * group's alpha, and skips an invalid texture.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Renderer2D.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::Draw(Renderer2D& renderer, float groupAlpha)
{
    const RectTransform* rt = GetRectTransform();
    if (rt == nullptr || m_Texture == nullptr || !m_Texture->Valid()) {
        return;
    }
    renderer.DrawRawImage(*m_Texture, rt->ScreenRect(), m_UvRect, DrawColor(groupAlpha));
}

} // namespace engine
