/*
 * Queues the text with its line height multiplied by the world y scale: 0.5 at scale 2 gives 1
 * world unit.
 */
#include "engine/rendering/TextMesh.h"

#include "engine/render/Renderer2D.h"
#include "engine/scene/Transform.h"

namespace engine {

void TextMesh::Submit(Renderer2D& renderer)
{
    if (m_Font == nullptr || m_Text.empty()) {
        return;
    }
    const Transform& t = GetTransform();
    renderer.DrawWorldText(m_Text, *m_Font, t.Position().XY(), m_LineHeight * t.LossyScale().y, m_Style, Key());
}

} // namespace engine
