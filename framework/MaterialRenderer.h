#pragma once

#include "engine/scene/Component.h"
#include "framework/Material.h"

#include <memory>
#include <vector>

namespace fw {

// The materials an object draws with (shared ones and per-object copies). The
// list is owned here; the materials themselves are shared. Never destroys a
// material by itself: QelBehaviour's clean-up does.
class MaterialRenderer : public engine::Component {
public:
    std::vector<std::shared_ptr<Material>> materials;
};

// Holds the mesh an object draws. Never destroys the mesh by itself.
class MeshHolder : public engine::Component {
public:
    std::shared_ptr<NamedMesh> mesh;
};

} // namespace fw
