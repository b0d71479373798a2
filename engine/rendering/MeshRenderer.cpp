/*
 * Queues the mesh held by the MeshFilter on the same object. Placement gathers the transform, tint
 * and texture for both Submit and AppendDrawState, so what is drawn and what is compared come from
 * the same values. The mesh contents are not compared; the filter's revision stands for them.
 */
#include "engine/rendering/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer2D.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/Transform.h"

#include <string>
#include <vector>

namespace engine {

void MeshRenderer::Submit(Renderer2D& renderer)
{
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (filter == nullptr || filter->GetMesh().triangles.empty()) {
        return;
    }
    const Mesh& mesh = filter->GetMesh();
    const std::string fault = mesh.Validate();
    // An empty string from Validate means the mesh can be drawn. The flag keeps a mesh that fails
    // every frame down to one log entry.
    if (!fault.empty()) {
        if (!m_Reported) {
            Log::Error("Mesh of '" + GetGameObject().Name() + "' cannot be drawn: " + fault);
            m_Reported = true;
        }
        return;
    }
    // Once a mesh passes, the flag is cleared, so a later fault is logged again.
    m_Reported = false;
    renderer.DrawMesh(mesh, Placement(), Key());
}

MeshDraw MeshRenderer::Placement() const
{
    const Transform& t = GetTransform();
    MeshDraw draw;
    draw.position = t.Position().XY();
    draw.rotation = t.Rotation();
    draw.scale = t.LossyScale().XY();
    draw.tint = m_Tint;
    draw.texture = m_Texture;
    return draw;
}

bool MeshRenderer::AppendDrawState(std::vector<unsigned char>& state) const
{
    const MeshFilter* filter = GetComponent<MeshFilter>();
    // Everything Submit reads besides the view: the placement, tint and
    // texture, which mesh, its own texture and the count of its edits.
    const MeshDraw draw = Placement();
    const float values[] = {draw.position.x, draw.position.y, draw.rotation, draw.scale.x, draw.scale.y,
                            draw.tint.r,     draw.tint.g,     draw.tint.b,   draw.tint.a};
    // The filter's address tells apart two filters whose revisions happen to be equal. Without a
    // filter its two entries are null and the revision is 0.
    const void* pointers[] = {filter, draw.texture, filter != nullptr ? filter->GetMesh().texture : nullptr};
    const std::uint64_t revision = filter != nullptr ? filter->Revision() : 0;
    auto append = [&state](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        state.insert(state.end(), bytes, bytes + size);
    };
    append(values, sizeof(values));
    append(pointers, sizeof(pointers));
    append(&revision, sizeof(revision));
    return true;
}

} // namespace engine
