#pragma once

#include "engine/core/MathTypes.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

class Texture;

// Triangles with per-vertex position, colour and three texture-coordinate
// channels, as the terrain and other generated geometry need. Drawing uses the
// positions' x and y, the colours and channel 0; channels 1 and 2 are kept for
// the code that reads them (terrain weights). Owned by the component that builds
// it; it does not own its texture. Empty colour or channel arrays mean white and
// (0, 0).
class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::array<std::vector<Vector2>, 3> uv;
    std::vector<int> triangles;
    const Texture* texture = nullptr;
    // Texture coordinates beyond 0..1 tile: each triangle is shifted by whole
    // texture repeats before drawing (a triangle spanning more than one repeat
    // is drawn clamped).
    bool wrapTexture = true;

    void Clear();
    // Empty when the mesh can be drawn; otherwise what is wrong with it.
    std::string Validate() const;
};

} // namespace engine
