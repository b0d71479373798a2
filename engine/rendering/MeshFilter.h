#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Holds the Mesh of its object, which the object's MeshRenderer draws. The
// mesh is owned here and edited in place by whoever builds it (the terrain).
class MeshFilter : public Component {
public:
    Mesh& GetMesh() { return m_Mesh; }
    const Mesh& GetMesh() const { return m_Mesh; }
    void SetMesh(Mesh mesh) { m_Mesh = std::move(mesh); }

private:
    Mesh m_Mesh;
};

} // namespace engine
