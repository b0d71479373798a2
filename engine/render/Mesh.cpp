/*
 * Empties a mesh for rebuilding and checks that its arrays fit together. Validate stops at the
 * first mismatch and returns it as text.
 */
#include "engine/render/Mesh.h"

namespace engine {

// Leaves the texture and the wrap setting alone. The vectors keep their capacity, so refilling to
// a similar size need not allocate.
void Mesh::Clear()
{
    vertices.clear();
    colors.clear();
    for (auto& channel : uv) {
        channel.clear();
    }
    triangles.clear();
}

std::string Mesh::Validate() const
{
    if (triangles.size() % 3 != 0) {
        return "the triangle list has " + std::to_string(triangles.size()) + " indices, not a multiple of 3";
    }
    if (!colors.empty() && colors.size() != vertices.size()) {
        return "the mesh has " + std::to_string(colors.size()) + " colours for " + std::to_string(vertices.size()) +
               " vertices";
    }
    // An empty channel is accepted; a filled one needs one entry per vertex.
    for (std::size_t c = 0; c < uv.size(); ++c) {
        if (!uv[c].empty() && uv[c].size() != vertices.size()) {
            return "texture channel " + std::to_string(c) + " has " + std::to_string(uv[c].size()) + " entries for " +
                   std::to_string(vertices.size()) + " vertices";
        }
    }
    // With 4 vertices, indices 0 to 3 pass and 4 or -1 is reported. A mesh with no triangles
    // passes.
    for (const int index : triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            return "triangle index " + std::to_string(index) + " is outside the " + std::to_string(vertices.size()) +
                   " vertices";
        }
    }
    return {};
}

} // namespace engine
