#include "engine/rendering/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer2D.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/Transform.h"

#include <string>

namespace engine {

void MeshRenderer::Submit(Renderer2D& renderer)
{
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (filter == nullptr || filter->GetMesh().triangles.empty()) {
        return;
    }
    Mesh& mesh = filter->GetMesh();
    const std::string fault = mesh.Validate();
    if (!fault.empty()) {
        if (!m_Reported) {
            Log::Error("Mesh of '" + GetGameObject().Name() + "' cannot be drawn: " + fault);
            m_Reported = true;
        }
        return;
    }
    m_Reported = false;
    const Transform& t = GetTransform();
    MeshDraw draw;
    draw.position = t.Position().XY();
    draw.rotation = t.Rotation();
    draw.scale = t.LossyScale().XY();
    draw.tint = m_Tint;
    if (m_Texture != nullptr && m_Texture != mesh.texture) {
        const Texture* own = mesh.texture;
        mesh.texture = m_Texture;
        renderer.DrawMesh(mesh, draw, Key());
        mesh.texture = own;
        return;
    }
    renderer.DrawMesh(mesh, draw, Key());
}

} // namespace engine
