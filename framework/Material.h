#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Mesh;
} // namespace engine

namespace fw {

// A drawing material: a name and a main texture. A per-object copy is named
// after its original followed by " (Instance)". Shared by the renderers that
// use it (std::shared_ptr); Destroy frees what it holds and marks it unusable,
// it never reaches into the renderers that still list it.
struct Material {
    std::string name;
    std::shared_ptr<const engine::Image> mainTexture;
    bool destroyed = false;

    void Destroy()
    {
        mainTexture.reset();
        destroyed = true;
    }
};

// A mesh with a name; a per-object copy ends in "(Instance)" like materials.
struct NamedMesh {
    std::string name;
    std::shared_ptr<engine::Mesh> mesh;
    bool destroyed = false;

    void Destroy()
    {
        mesh.reset();
        destroyed = true;
    }
};

} // namespace fw
