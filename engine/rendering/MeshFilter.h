#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <utility>

namespace engine {

// Holds the Mesh of its object, which the object's MeshRenderer draws. The
// mesh is owned here and edited in place by whoever builds it (the terrain).
// Every change goes through SetMesh or EditMesh, which count it in Revision:
// drawing that keeps a picture of the mesh (the world pass's cached backdrop)
// redraws it when the revision moves. A reference from EditMesh is for the
// edit at hand; one kept and written to later goes unnoticed.
class MeshFilter : public Component {
public:
    const Mesh& GetMesh() const { return m_Mesh; }
    Mesh& EditMesh()
    {
        ++m_Revision;
        return m_Mesh;
    }
    void SetMesh(Mesh mesh)
    {
        ++m_Revision;
        m_Mesh = std::move(mesh);
    }
    std::uint64_t Revision() const { return m_Revision; }

private:
    Mesh m_Mesh;
    std::uint64_t m_Revision = 0;
};

} // namespace engine
